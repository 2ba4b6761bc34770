// The picture lists of the sample art: a picture's name stands for one picture. The sheets share one cache of
// frames, so a name that two lists draw differently shows whichever sheet a run happened to load last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Drawing {
    std::string where;  // list:line
    std::string sheet;
    std::string shape;
    std::string tint;
    std::string size;
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Reads one list as the resource build does: whole-line comments, "[sheet]" lines, rows of name, shape, tint, size.
void readList(const fs::path& list, std::map<std::string, std::vector<Drawing>>& pictures) {
    std::ifstream file(list);
    std::string sheet = "ui";
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.size() == 1 && fields[0].size() > 2 && fields[0].front() == '[' && fields[0].back() == ']') {
            sheet = fields[0].substr(1, fields[0].size() - 2);
            continue;
        }
        const std::string where = list.filename().string() + ":" + std::to_string(number);
        if (fields.size() != 4) {
            ADD_FAILURE() << where << ": a row the resource build cannot read: " << line;
            continue;
        }
        pictures[fields[0]].push_back({where, sheet, fields[1], upper(fields[2]), fields[3]});
    }
}

std::map<std::string, std::vector<Drawing>> readLists(const fs::path& art) {
    std::map<std::string, std::vector<Drawing>> pictures;
    if (fs::is_regular_file(art / "pictures.txt")) readList(art / "pictures.txt", pictures);
    // The other lists in the order of their names, as the resource build reads them.
    std::vector<fs::path> more;
    if (fs::is_directory(art / "pictures")) {
        for (const auto& entry : fs::directory_iterator(art / "pictures")) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") more.push_back(entry.path());
        }
    }
    std::sort(more.begin(), more.end());
    for (const fs::path& list : more) readList(list, pictures);
    return pictures;
}

// The names that two rows draw from another shape, tint or size, each with the rows that disagree.
std::vector<std::string> namesWithTwoPictures(const std::map<std::string, std::vector<Drawing>>& pictures) {
    std::vector<std::string> found;
    for (const auto& [name, drawings] : pictures) {
        const Drawing& first = drawings.front();
        for (const Drawing& other : drawings) {
            if (other.shape == first.shape && other.tint == first.tint && other.size == first.size) continue;
            found.push_back(name + ": " + first.where + " [" + first.sheet + "] " + first.shape + " " + first.tint +
                            " " + first.size + ", but " + other.where + " [" + other.sheet + "] " + other.shape + " " +
                            other.tint + " " + other.size);
        }
    }
    return found;
}

class PictureListFiles {
public:
    PictureListFiles() {
        std::string pattern = (fs::temp_directory_path() / "picture-lists-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_folder = pattern;
        fs::create_directories(m_folder / "pictures");
    }
    ~PictureListFiles() {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    PictureListFiles(const PictureListFiles&) = delete;
    PictureListFiles& operator=(const PictureListFiles&) = delete;
    void write(const std::string& name, const std::string& text) const { std::ofstream(m_folder / name) << text; }
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

TEST(PictureLists, ANameDrawnTwiceMustBeDrawnAlike) {
    PictureListFiles files;
    files.write("pictures.txt",
                "# name shape tint size\n[ui]\ncoin.png hud_coin.svg #F9D88B 40\nmask.png circle.svg #FFFFFF 96\n"
                "[home]\nmask.png circle.svg #ffffff 96\n");
    files.write("pictures/bag.txt", "[bag]\nboost.png glyph_ship.svg #5CD68A 96\ncoin.png hud_coin.svg #F9D88B 40\n");
    files.write("pictures/speed.txt",
                "# the same name, another shape\n[speed]\nboost.png glyph_chevrons.svg #5CD68A 96\n"
                "coin.png hud_coin.svg #F9D88B 48\n");
    const auto found = namesWithTwoPictures(readLists(files.folder()));
    // The mask is the same in two sheets (a tint's case is no difference); the boost's shape and the coin's size
    // differ between the lists.
    ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("boost.png: bag.txt:2 [bag] glyph_ship.svg"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("speed.txt:3 [speed] glyph_chevrons.svg"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("coin.png"), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("speed.txt:4 [speed] hud_coin.svg #F9D88B 48"), std::string::npos) << found[1];
}

TEST(PictureLists, EveryShippedPictureNameIsOnePicture) {
    const fs::path art = fs::path(__FILE__).parent_path() / "../../sample/res/art";
    const auto pictures = readLists(art);
    ASSERT_GT(pictures.size(), 100u) << "the picture lists were not found in " << art;
    for (const std::string& clash : namesWithTwoPictures(pictures)) ADD_FAILURE() << clash;
}

// Gold shows as a coin wherever it stands, and the coin is told from a plain disc by the diamond on its face:
// every gold picture is drawn from a coin shape, and every coin shape draws the diamond (its one path).
TEST(PictureLists, EveryGoldPictureIsACoinWithItsDiamond) {
    const fs::path art = fs::path(__FILE__).parent_path() / "../../sample/res/art";
    const auto pictures = readLists(art);
    int gold = 0;
    for (const auto& [name, drawings] : pictures) {
        if (name.find("icon_gold") == std::string::npos) continue;
        ++gold;
        for (const Drawing& drawing : drawings) {
            SCOPED_TRACE(name + " at " + drawing.where);
            EXPECT_NE(drawing.shape.find("coin"), std::string::npos) << "drawn from " << drawing.shape;
            std::ifstream file(art / drawing.shape);
            ASSERT_TRUE(file) << drawing.shape;
            const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(svg.find("<path"), std::string::npos) << drawing.shape << " draws no diamond";
        }
    }
    EXPECT_GE(gold, 5) << "the gold pictures were not found in " << art;
}

// The entries of the technology pages on the arc are told apart by their glyphs inside one round frame: every
// entry, plain or chosen, is drawn from a shape that rings its glyph.
TEST(PictureLists, EveryTechnologyPageEntryWearsTheRoundFrame) {
    const fs::path art = fs::path(__FILE__).parent_path() / "../../sample/res/art";
    const auto pictures = readLists(art);
    int entries = 0;
    for (const auto& [name, drawings] : pictures) {
        if (!name.starts_with("tech/icon_scientific_")) continue;
        ++entries;
        for (const Drawing& drawing : drawings) {
            std::ifstream file(art / drawing.shape);
            ASSERT_TRUE(file) << drawing.shape;
            const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(svg.find("<circle"), std::string::npos)
                << name << " at " << drawing.where << " is drawn from " << drawing.shape << ", which has no ring";
        }
    }
    EXPECT_EQ(entries, 8) << "four pages, each plain and chosen, in " << art;
}

}  // namespace
