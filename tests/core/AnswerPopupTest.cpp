// The rule for a popup that a server answer opens: only for the player's own request, about what it asked, once,
// and never as a second copy of one that is open. Each case is a script of requests, answers and closings, with
// the popup opened whenever the rule lets an answer in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PopupFixture.h"
#include "core/util/AnswerPopup.h"
#include "core/util/Popups.h"

namespace {

struct Step {
    enum Kind { ask, answer, close } kind;
    std::int64_t subject = 0;
    // For an answer: whether the rule lets it open the popup.
    bool opens = false;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

class AnswerPopupTest : public PopupFixture {};

TEST_F(AnswerPopupTest, AnAnswerOpensItsPopupOnlyForTheRequestAndNeverTwice) {
    const Case cases[] = {
        {"an answer nobody asked for", {{Step::answer, 0, false}, {Step::answer, 0, false}}},
        {"the answer, then the same answer again",
         {{Step::ask}, {Step::answer, 0, true}, {Step::close}, {Step::answer, 0, false}}},
        {"an answer about another subject leaves the request waiting",
         {{Step::ask, 7}, {Step::answer, 8, false}, {Step::answer, 0, false}, {Step::answer, 7, true}}},
        {"asked again while the popup is open, then after it closed",
         {{Step::ask},
          {Step::answer, 0, true},
          {Step::ask},
          {Step::answer, 0, false},
          {Step::close},
          {Step::answer, 0, false},
          {Step::ask},
          {Step::answer, 0, true}}},
        {"a newer request takes the place of one unanswered",
         {{Step::ask, 1}, {Step::ask, 2}, {Step::answer, 1, false}, {Step::answer, 2, true}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        AnswerPopup popup(CommonPopupBoxLayer::getKey());
        for (std::size_t index = 0; index < each.steps.size(); ++index) {
            const Step& step = each.steps[index];
            SCOPED_TRACE("step " + std::to_string(index));
            switch (step.kind) {
                case Step::ask: popup.asked(step.subject); break;
                case Step::close: Utils::removePopup(1); break;
                case Step::answer: {
                    const bool opens = popup.claim(step.subject);
                    EXPECT_EQ(opens, step.opens);
                    if (opens)
                        Utils::createPopup(popup.key(), "", Param::createParam(std::string("answered")).get(), false,
                                           false, false, 1, 1, 0, false, false);
                    break;
                }
            }
            EXPECT_LE(popupsOf<CommonPopupBoxLayer>().size(), 1u);
        }
        Utils::removePopup(1);
        EXPECT_FALSE(popup.isOpen());
    }
}

}  // namespace
