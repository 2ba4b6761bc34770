// One row of the training screen's queue: the soldier of a running training, its progress bar and the time left,
// following the training's "train_%d" timer; a tap opens the speed-up dialog for it.
#pragma once

#include <string>

#include "core/TimerItem.h"
#include "engine/base/Object.h"
#include "engine/base/Subscription.h"

namespace engine {
class LoadingBar;
class Text;
class Widget;
}  // namespace engine

class TrainProcess : public engine::Object {
public:
    // Null when init fails.
    static engine::Ref<TrainProcess> create(engine::Widget* layout);
    TrainProcess() = default;
    ~TrainProcess() override;

    // False on a null layout.
    bool init(engine::Widget* layout);
    // Follows another training; 0 hides the row, and so does an id whose timer is not running.
    void setUpTrainId(int trainId);
    void updateTimingBar(const DataStruct::TimerItem& timer);
    void accelerateTrain();

    int getTrainId() const { return m_trainId; }
    engine::Widget* getLayout() const { return m_layout; }

private:
    void showSoldierIcon();

    engine::Widget* m_layout = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::Text* m_time = nullptr;
    int m_trainId = 0;
    engine::Subscription m_watch;
};
