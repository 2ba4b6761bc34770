// Parameter chains: one to five typed values handed to a screen or carried by a notification, without a type of
// their own for every case. A chain is a reference-counted engine object, one allocation whatever its length, and
// its values never change after creation. The shape of a chain is the exact list of its value types: a receiver
// reads the values back by naming the same types in the same order.
//
//     auto chain = Param::createParam(3, std::string("gold"));      // Param2<int, std::string>
//     int id = 0; std::string name;
//     chain->getParam(id, name);                                     // true; a warning when the shape differs
//     if (Param::probe(chain, id)) ...                               // silent: for receivers of several shapes
//
// Texts, vectors and records are deep copies owned by the chain. A pointer is kept as a pointer: the chain neither
// keeps its object alive nor frees it, and the sender guarantees that it outlives the receiver's read.
#pragma once

#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/Object.h"

class Param;

// The empty marker of a one-value chain: Param2<int, NullType> holds one int.
struct NullType {};

template <typename... Values>
class ParamChain;

namespace param_detail {

// A text literal is kept as a std::string, so that createParam("x") and a receiver's std::string agree.
template <typename T>
struct Stored {
    using type = std::decay_t<T>;
};
template <>
struct Stored<const char*> {
    using type = std::string;
};
template <>
struct Stored<char*> {
    using type = std::string;
};
template <typename T>
using StoredT = typename Stored<std::decay_t<T>>::type;

template <typename First, typename Rest>
struct Link {
    using type = ParamChain<First, Rest>;
};
template <typename First>
struct Link<First, NullType> {
    using type = ParamChain<First>;
};
template <typename First, typename... Rest>
struct Link<First, ParamChain<Rest...>> {
    using type = ParamChain<First, Rest...>;
};

std::string shapeName(const std::type_info& shape);
void warnShape(const std::type_info& held, const std::type_info& asked);

}  // namespace param_detail

// The nested spelling of a shape: Param2<int, Param2<int, int>> is the chain of three ints.
template <typename T, typename Next = NullType>
using Param2 = typename param_detail::Link<T, Next>::type;

class Param : public engine::Object {
public:
    static constexpr int kMaxValues = 5;

    // The number of values, 1 to 5; receivers that accept several shapes tell them apart by it.
    const int m_count;

    // A new chain holding copies of the values in the order given.
    template <typename... Values>
    static engine::Ref<Param> createParam(Values... values) {
        static_assert(sizeof...(Values) >= 1 && sizeof...(Values) <= kMaxValues, "a chain holds 1 to 5 values");
        return engine::make<ParamChain<param_detail::StoredT<Values>...>>(std::move(values)...);
    }

    // For a receiver that expects one shape: copies the values out when the chain has exactly that shape. Another
    // shape leaves every output unchanged, logs a warning naming both shapes, and gives false.
    template <typename... Values>
    bool getParam(Values&... outputs) const {
        if (copyOut(outputs...)) return true;
        param_detail::warnShape(typeid(*this), typeid(ParamChain<Values...>));
        return false;
    }

    // For a receiver that accepts several shapes: as getParam, but another shape is no fault and logs nothing.
    template <typename... Values>
    bool tryGetParam(Values&... outputs) const {
        return copyOut(outputs...);
    }

    template <typename... Values>
    bool isShape() const {
        return dynamic_cast<const ParamChain<Values...>*>(this) != nullptr;
    }

    // The same reads for a chain that may be absent (a screen opened without one): an absent chain gives false,
    // leaves the outputs unchanged and logs nothing.
    template <typename... Values>
    static bool read(const Param* chain, Values&... outputs) {
        return chain && chain->getParam(outputs...);
    }
    template <typename... Values>
    static bool probe(const Param* chain, Values&... outputs) {
        return chain && chain->tryGetParam(outputs...);
    }

    // The value types, for logs: "(int, std::string)".
    std::string shapeName() const { return param_detail::shapeName(typeid(*this)); }

protected:
    explicit Param(int count) : m_count(count) {}

private:
    template <typename... Values>
    bool copyOut(Values&... outputs) const {
        static_assert(sizeof...(Values) >= 1 && sizeof...(Values) <= kMaxValues, "a chain holds 1 to 5 values");
        const auto* chain = dynamic_cast<const ParamChain<Values...>*>(this);
        if (!chain) return false;
        std::tie(outputs...) = chain->values();
        return true;
    }
};

// One shape of chain. Created only through Param::createParam.
template <typename... Values>
class ParamChain final : public Param {
public:
    explicit ParamChain(Values... values) : Param(sizeof...(Values)), m_values(std::move(values)...) {}

    const std::tuple<Values...>& values() const { return m_values; }

    template <std::size_t Index>
    const auto& get() const {
        return std::get<Index>(m_values);
    }

private:
    std::tuple<Values...> m_values;
};
