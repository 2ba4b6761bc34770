// A clean director for each test: no scenes, no touches, no listeners, a manual clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::clock::setManual(0);
        clear();
    }
    void TearDown() override {
        clear();
        engine::clock::useSystem();
    }

    static engine::Director& director() { return engine::Director::get(); }

    // A running scene to hang nodes in.
    static engine::Scene* runScene() {
        auto scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }

private:
    static void clear() {
        auto& touches = director().getTouchDispatcher();
        touches.cancelAllTouches();
        touches.removeAllListeners();
        while (director().getSceneDepth() > 0) director().popScene();
        if (director().isInBackground()) director().enterForeground();
        director().onEnterBackground = nullptr;
        director().onEnterForeground = nullptr;
    }
};
