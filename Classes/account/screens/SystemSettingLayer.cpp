/*
 * Ties two check boxes to the switches of the sound manager, which holds the real state. A handler
 * flips the manager's switch and then copies it back to the box, so the box follows the manager
 * and not the other way round.
 */
#include "account/screens/SystemSettingLayer.h"

#include "core/SoundManager.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"

bool SystemSettingLayer::init() {
    if (!BaseLayer::init()) return false;
    auto sound = SoundManager::getInstance();
    auto& effects = widget<engine::CheckBox>(&widget<engine::Panel>(kEffectPanel), kCheckBox);
    auto& music = widget<engine::CheckBox>(&widget<engine::Panel>(kMusicPanel), kCheckBox);
    effects.setSelected(sound->getEffectSwitch());
    music.setSelected(sound->getSoundSwitch());
    effects.addEventListener([this](engine::CheckBox* box, engine::CheckBox::Event) { onSoundSelectedHandler(*box); });
    music.addEventListener([this](engine::CheckBox* box, engine::CheckBox::Event) { onMusicSelectedHandler(*box); });
    return true;
}

// Mind the names: this one is for the effects, while the manager's "sound" switch is the music.
void SystemSettingLayer::onSoundSelectedHandler(engine::CheckBox& box) {
    auto sound = SoundManager::getInstance();
    // The click sounds before the switch: heard when effects go off, not when they come on.
    sound->playEffect(SoundManager::kClickSound);
    sound->setEffectSwitch(!sound->getEffectSwitch());
    box.setSelected(sound->getEffectSwitch());
}

void SystemSettingLayer::onMusicSelectedHandler(engine::CheckBox& box) {
    auto sound = SoundManager::getInstance();
    sound->playEffect(SoundManager::kClickSound);
    sound->setSoundSwitch(!sound->getSoundSwitch());
    // Read after the flip, so the home music starts only when the music has just been switched on.
    if (sound->getSoundSwitch()) sound->playSound(kHomeMusic);
    box.setSelected(sound->getSoundSwitch());
}
