// Makes the bodies of a server that sends the largest values it may, without breaking a message: every number of a
// message at one end of its type, every list as long as one frame can carry (its elements told apart by their ids,
// as distinct elements would be), every text as long as one frame can carry, in wide glyphs or in the kinds that
// cost a text layout the most, or all of these mixed in one message. Where the hostile server draws its values at
// random, these are fixed, so that each form of each message arrives once. A typed update comes once for each of
// its kinds, that kind's value at the same extreme.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
}

namespace extreme {

enum class Form {
    // Numbers at the largest their type holds (the last enumerator of an enumeration), a list of one, a short text.
    largest,
    // Numbers at the smallest: the most negative, 0 when unsigned, the first enumerator.
    smallest,
    // Numbers 0, texts empty, a list of one.
    zero,
    // Numbers at the largest, and the lists (the outermost of each path) sharing the frame among them.
    longestLists,
    // Small numbers, and the texts sharing the frame among them.
    longestTexts,
    // Small numbers, and the texts sharing the frame among them, each of one costly kind in turn.
    costlyTexts,
    // Numbers at the largest, the smallest, 0 and 1 in turn, the lists sharing half the frame and the texts, of the
    // costly kinds in turn, the other half.
    mixed,
};

inline constexpr Form kForms[] = {Form::largest,      Form::smallest,    Form::zero, Form::longestLists,
                                  Form::longestTexts, Form::costlyTexts, Form::mixed};

const char* nameOf(Form form);

// The kinds of text that cost a text layout the most for their length: bytes that are no UTF-8, a short word and a
// space over and over (a break at every other glyph), the markup's opening sign over and over, printf directives,
// and NUL bytes.
enum class Costly { notUtf8, wordsAndSpaces, markupSigns, formatSigns, nulBytes };

inline constexpr Costly kCostlyKinds[] = {Costly::notUtf8, Costly::wordsAndSpaces, Costly::markupSigns,
                                          Costly::formatSigns, Costly::nulBytes};

const char* nameOf(Costly kind);
// A text of that kind, `bytes` long.
std::string costlyText(Costly kind, std::size_t bytes);

// The length of a costly chat line: as long as one frame carries with the rest of its message.
inline constexpr std::size_t kCostlyLineBytes = 65000;
// The body of a chat line that the player `sender` sends (MsgS2CRecvTalk): on the world channel (0), the guild's
// (1), or privately (2) to `player`, under the id `id`, its text `bytes` long of that kind.
std::string costlyChatLine(Costly kind, std::size_t bytes, int channel, std::uint32_t id, std::uint32_t sender,
                           std::uint32_t player);

// The bodies of a message of that type in that form: one, or one for each kind when it is a typed update. None is
// larger than a frame may carry; forms that come out alike (a message with no list is the same at its largest and
// with its longest lists) give the same body.
std::vector<std::string> bodies(const google::protobuf::Descriptor& type, Form form);

}  // namespace extreme
