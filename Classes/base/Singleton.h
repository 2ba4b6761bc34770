// One process-wide instance of a manager or proxy, made on first use and kept until the process ends.
#pragma once

#include <memory>
#include <mutex>

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    // Safe from any thread: concurrent first callers wait for the one that creates the instance.
    static std::shared_ptr<T> getInstance() {
        std::call_once(only_one, [] { ms_instance = std::make_shared<T>(); });
        return ms_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::once_flag only_one;
    static inline std::shared_ptr<T> ms_instance;
};
