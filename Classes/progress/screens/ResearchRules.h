// What the research popups and the technology trees show and allow for one technology kind, read from the player
// state and the technology rows: the current, shown and next rows, the requirements of the next level, its time
// and its price at once in gold, the lines of the requirement list and the refusal of a normal research. Both
// research popups draw from it, so that they can never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TechnologyItem;

class ResearchRules {
public:
    // The attribute that research buffs change.
    static constexpr int kResearchTimeAttribute = 123;
    // The three resources in the order of the requirement list, numbered as the resource items screen takes them.
    enum Resource : int { R_food = 1, R_iron = 2, R_crystal = 3 };

    // One line of the requirement list (the running research's line is the popup's own).
    struct Line {
        enum Kind { L_building, L_condition, L_resource };
        Kind kind = L_building;
        bool met = true;
        // L_condition: the technology row required.
        const TechnologyItem* condition = nullptr;
        // L_building: the level needed. L_resource: the amount needed and held.
        int level = 0;
        Resource resource = R_food;
        std::uint64_t need = 0;
        std::uint64_t held = 0;
    };

    // Whether a normal research may be sent, in the order the player is told: a research running, then food,
    // iron and crystal short. An empty key allows it.
    struct Enough {
        bool food = true;
        bool iron = true;
        bool crystal = true;
    };
    static std::string refusal(bool researching, const Enough& enough);

    explicit ResearchRules(int kind);

    // A row of the technology table, or null.
    static const TechnologyItem* row(int id);
    // The science building's level; 0 without one.
    static int scienceLevel();
    // The running research's row (null when none runs or its row is missing) and its timer's name.
    static const TechnologyItem* runningRow();
    static std::string timerName(const TechnologyItem& row);

    int kind() const { return m_kind; }
    // Null when the kind has no rows.
    const TechnologyItem* current() const { return m_current; }
    const TechnologyItem* shown() const { return m_shown; }
    const TechnologyItem* next() const { return m_next; }
    int level() const { return m_level; }
    int maxLevel() const { return m_maxLevel; }
    bool atMax() const { return m_level >= m_maxLevel; }

    // The science building or a condition of the next row is missing (also when there is no next row).
    bool blocked() const;
    // The next row's time after buffs, in whole seconds.
    unsigned researchSeconds() const;
    // The time's gold and the gold of every resource short, 32 bits wide as the server counts it.
    std::uint32_t instantPrice() const;
    // The building line, each condition not met, and each resource the next row costs, in that order.
    std::vector<Line> lines() const;
    // Which resources the next row's lines find short; a resource it does not cost keeps `before`'s value.
    Enough enough(const Enough& before) const;

    // The effect text of a row: "%.1f%%" of hundredths of a percent, or the plain number; "0%" or "0" without a
    // row of `format`'s kind (`format` gives the value type then).
    static std::string effect(const TechnologyItem* row, const TechnologyItem& format);

private:
    int m_kind = 0;
    const TechnologyItem* m_current = nullptr;
    const TechnologyItem* m_shown = nullptr;
    const TechnologyItem* m_next = nullptr;
    int m_level = 0;
    int m_maxLevel = 0;
};
