/*
 * Pins down how a chain of typed values is built, matched, read back and released. Values go in
 * through createParam and come out through getParam, read or probe, whose bool tells whether the
 * asked types are exactly those of the chain. Failed reads are judged by outputs that keep their
 * starting values and by the warnings gathered from the log. The last test puts a chain in a
 * message, copies the message and counts live engine objects to see when the chain goes.
 */
#include "core/Param.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/FromTypes.h"
#include "core/data/SItemAndResData.h"
#include "core/message/LayerMessage.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace {

// Collects the warnings logged while it lives.
class Warnings {
public:
    // The observer captures this, so the object has to stay at the address where it was built.
    Warnings()
        : m_observing(engine::observeLog([this](engine::LogLevel level, const std::string& line) {
              if (level == engine::LogLevel::warning) lines.push_back(line);
          })) {}
    // Stands ahead of m_observing because members are built in order and destroyed in reverse: the
    // list exists before the observer can push into it and outlives the subscription.
    std::vector<std::string> lines;

private:
    engine::Subscription m_observing;
};

TEST(Param, ChainsOfSeveralShapesGiveTheirValuesBack) {
    const auto three = Param::createParam(1, 2, 3);
    EXPECT_EQ(three->m_count, 3);
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(three->getParam(a, b, c));
    EXPECT_EQ((std::vector{a, b, c}), (std::vector{1, 2, 3}));

    // The count needs more than 32 bits. Cut to 32 it would come back as 5,000,000,000 -
    // 4,294,967,296 = 705,032,704 and fail the check below.
    const DataStruct::SItemAndResData grant{DataStruct::SItemAndResData::K_resource, 111112, 5'000'000'000ULL};
    const auto mixed = Param::createParam(engine::Vec2{3, 4}, "title", grant, DataStruct::FT_bag, 2.5F);
    EXPECT_EQ(mixed->m_count, 5);
    EXPECT_TRUE(
        (mixed->isShape<engine::Vec2, std::string, DataStruct::SItemAndResData, DataStruct::fromTypes, float>()));
    engine::Vec2 point;
    std::string title;
    DataStruct::SItemAndResData item;
    DataStruct::fromTypes from = DataStruct::FT_none;
    float scale = 0;
    EXPECT_TRUE(mixed->getParam(point, title, item, from, scale));
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(title, "title");
    EXPECT_EQ(item.count, 5'000'000'000ULL);
    EXPECT_EQ(from, DataStruct::FT_bag);
    EXPECT_EQ(scale, 2.5F);

    // The nested spelling names the same shapes.
    EXPECT_TRUE((Param::createParam(7)->isShape<int>()));
    // A single value is closed by NullType, while a longer chain ends in its last value: three
    // ints are an int followed by a pair of ints, with no NullType.
    EXPECT_NE((dynamic_cast<const Param2<int, NullType>*>(Param::createParam(7).get())), nullptr);
    EXPECT_NE((dynamic_cast<const Param2<int, Param2<int, int>>*>(three.get())), nullptr);
}

// Another shape, however close, leaves the outputs as they were.
TEST(Param, AReadOfAnotherShapeChangesNothingAndWarns) {
    const auto three = Param::createParam(1, 2, 3);
    const auto seven = Param::createParam(7);
    Warnings warnings;
    // Neither -1 nor 99 occurs in the chains, so a partial write by a failed read would show.
    int a = -1, b = -1;
    unsigned int u = 99;
    EXPECT_FALSE(three->getParam(a, b));  // a prefix is no match
    EXPECT_FALSE(seven->getParam(u));     // nor is another integer type
    // A chain that is there but of another shape is the same fault when read through the absent-chain form.
    std::string text = "kept";
    EXPECT_FALSE(Param::read(seven, text));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(u, 99u);
    EXPECT_EQ(text, "kept");
    // One warning per failed read, in the order of the calls. The first has to name both the
    // stored and the asked shape; "(int, int)" with its closing bracket does not occur inside
    // "(int, int, int)", so the two searches cannot be met by one list.
    ASSERT_EQ(warnings.lines.size(), 3u);
    EXPECT_NE(warnings.lines[0].find("(int, int, int)"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find("(int, int)"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("(unsigned int)"), std::string::npos) << warnings.lines[1];
    EXPECT_NE(warnings.lines[2].find("(int)"), std::string::npos) << warnings.lines[2];
}

// A receiver of several shapes probes without a warning; an absent chain is no fault either.
TEST(Param, ProbingAndAbsentChainsAreSilent) {
    Warnings warnings;
    const auto text = Param::createParam(std::string("content"));
    std::string title, content;
    int gold = -1;
    EXPECT_FALSE(Param::probe(text, title, content, gold));
    EXPECT_FALSE(Param::probe(text, title, content));
    EXPECT_TRUE(Param::probe(text, content));
    EXPECT_EQ(content, "content");
    EXPECT_FALSE(Param::read(nullptr, gold));
    EXPECT_FALSE(Param::probe(nullptr, gold));
    EXPECT_EQ(gold, -1);
    EXPECT_TRUE(warnings.lines.empty());
}

TEST(Param, ValuesAreCopiesAndPointersArePointers) {
    std::string sender = "before";
    std::vector<int> list{1, 2};
    // The string and the vector are copied here, but the third value is only an address: list has
    // to outlive each use of the pointer read back.
    const auto chain = Param::createParam(sender, list, &list);
    sender = "after";
    list.push_back(3);
    std::string text;
    std::vector<int> copy;
    std::vector<int>* pointer = nullptr;
    ASSERT_TRUE(chain->getParam(text, copy, pointer));
    EXPECT_EQ(text, "before");
    EXPECT_EQ(copy, (std::vector{1, 2}));
    EXPECT_EQ(pointer, &list);
}

TEST(Param, AChainLivesAsLongAsItsLastHolder) {
    // Other engine objects may be alive already, so the counts are compared with this baseline and
    // not with zero.
    const std::size_t before = engine::Object::liveCount();
    {
        LayerMessage kept;
        {
            const LayerMessage message = Utils::createLayerMessage(LayerMessage::MT_res_fly_add,
                                                                   Param::createParam(DataStruct::SItemAndResData{}));
            kept = message;  // a listener that keeps the chain
        }
        EXPECT_EQ(engine::Object::liveCount(), before + 1);
        EXPECT_EQ(kept.param->m_count, 1);
        EXPECT_EQ(Utils::createLayerMessage(LayerMessage::MT_gold_changed).param, nullptr);
    }
    EXPECT_EQ(engine::Object::liveCount(), before);
}

}  // namespace
