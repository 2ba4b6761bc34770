// How the screen gallery opens a screen that needs more than a plain popup push. Each feature keeps its samples in
// a gallery file of its own and adds them with a `GallerySample::Add` at namespace scope:
//
//     const GallerySample::Add kBossSample{"csd/BossLayer.csb", {[](Journey&) { ... }}};
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

class Journey;

struct GallerySample {
    // Opens the screen as its callers do.
    std::function<void(Journey&)> open;
    // What the opened screen is called in the scene, when not its key.
    std::string shownAs;
    // A screen whose opening effect runs longer is pictured when it is over.
    std::chrono::duration<double> settle = std::chrono::seconds(1);

    // Every added sample, by layout key.
    static std::map<std::string, GallerySample>& all() {
        static std::map<std::string, GallerySample> samples;
        return samples;
    }

    struct Add {
        Add(std::string key, GallerySample sample) { all().emplace(std::move(key), std::move(sample)); }
    };
};
