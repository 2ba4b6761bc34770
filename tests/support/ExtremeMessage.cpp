/*
 * Builds protobuf message bodies with values at an extreme, working through reflection so that no
 * message type needs code of its own. bodies() returns one body for a plain message, or one per
 * kind for a type that pairs a list of kinds with a list of bytes. bodyOf() first lets fill() set
 * the fields, then grows lists or texts into the room that is left, and serializes the result. The
 * growing steps depend on that order, because they copy the one element fill() put into each list.
 * A body that still exceeds its room comes back empty.
 */
#include "support/ExtremeMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Protocol/MsgDefine.pb.h"
#include "net/connection/WireFrame.h"
#include "support/MessageMutator.h"

namespace extreme {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Deep enough for every nested list of the protocol.
constexpr int kMaxDepth = 4;
// Room left in a frame for the kinds and the framing of a typed update's one value.
constexpr std::size_t kTypedUpdateRoom = 16;
// Wide glyphs, Latin and Chinese, so that a long text is also a wide one.
constexpr std::string_view kWideText = "W\xe6\x98\x9f";
// A single byte, enough to make a text field count as set while leaving the room to growLists()
// and growTexts().
constexpr std::string_view kShortText = "W";

// The form of the body being made and, for the mixed form, which end the next value takes.
struct Making {
    // Stays the form that was asked for, mixed included; code that needs the form of one value
    // calls next().
    Form form;
    unsigned turn = 0;

    // The form a value takes: the mixed form's numbers go through the largest, the smallest, 0 and 1 in turn.
    Form next() {
        if (form != Form::mixed) return form;
        // Here longestTexts stands for the number 1, which is what numberOf() makes of it. An
        // int32, a bool and an enum filled in that order take the largest, the smallest and the
        // zero form. As mixed is not in the list, next() never returns it.
        constexpr Form kTurns[] = {Form::largest, Form::smallest, Form::zero, Form::longestTexts};
        return kTurns[turn++ % std::size(kTurns)];
    }
};

template <typename Number>
Number numberOf(Making& making) {
    switch (making.next()) {
        case Form::largest:
        case Form::longestLists: return std::numeric_limits<Number>::max();
        // lowest() and not min(), which for float and double is the smallest positive number. For
        // unsigned types the result is 0.
        case Form::smallest: return std::numeric_limits<Number>::lowest();
        case Form::zero: return Number(0);
        case Form::longestTexts:
        case Form::costlyTexts:
        // next() does not return mixed, so this label only completes the switch.
        case Form::mixed: return Number(1);
    }
    return Number(0);
}

int enumeratorOf(const FieldDescriptor& field, Making& making) {
    const google::protobuf::EnumDescriptor& type = *field.enum_type();
    if (type.value_count() == 0) return 0;
    // Asked once and kept, since each call moves the mixed form on by one turn.
    const Form form = making.next();
    const bool last = form == Form::largest || form == Form::longestLists;
    // The order of declaration decides, not the number: of A = 5 and B = 1, the largest form takes
    // B and so sends 1.
    return type.value(last ? type.value_count() - 1 : 0)->number();
}

// Takes the form itself and not next(), so a text uses up no turn of the mixed form. The forms
// with long texts start from the short one too, and growTexts() replaces it later.
std::string textOf(Form form) {
    return form == Form::zero ? std::string() : std::string(kShortText);
}

// Declared ahead because fill() and the two functions below call each other.
void fill(Message& message, Making& making, int depth);

// Serves single fields only; reflection treats a Set call on a repeated field as a fatal error,
// which is why addOne() exists beside it.
void setOne(Message& message, const FieldDescriptor& field, Making& making, int depth) {
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.SetInt32(&message, &field, numberOf<std::int32_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.SetInt64(&message, &field, numberOf<std::int64_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetUInt32(&message, &field, numberOf<std::uint32_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetUInt64(&message, &field, numberOf<std::uint64_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT: reflection.SetFloat(&message, &field, numberOf<float>(making)); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: reflection.SetDouble(&message, &field, numberOf<double>(making)); break;
        // Every form but zero gives true, the smallest included.
        case FieldDescriptor::CPPTYPE_BOOL: reflection.SetBool(&message, &field, making.next() != Form::zero); break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.SetEnumValue(&message, &field, enumeratorOf(field, making));
            break;
        case FieldDescriptor::CPPTYPE_STRING: reflection.SetString(&message, &field, textOf(making.form)); break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // MutableMessage() also marks the nested message as present, so it is sent even if
            // nothing inside it gets set.
            fill(*reflection.MutableMessage(&message, &field), making, depth + 1);
            break;
    }
}

// Appends exactly one element per call, which gives growLists() its pattern to copy.
void addOne(Message& message, const FieldDescriptor& field, Making& making, int depth) {
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, &field, numberOf<std::int32_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, &field, numberOf<std::int64_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(&message, &field, numberOf<std::uint32_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, &field, numberOf<std::uint64_t>(making));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT: reflection.AddFloat(&message, &field, numberOf<float>(making)); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: reflection.AddDouble(&message, &field, numberOf<double>(making)); break;
        case FieldDescriptor::CPPTYPE_BOOL: reflection.AddBool(&message, &field, making.next() != Form::zero); break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.AddEnumValue(&message, &field, enumeratorOf(field, making));
            break;
        case FieldDescriptor::CPPTYPE_STRING: reflection.AddString(&message, &field, textOf(making.form)); break;
        case FieldDescriptor::CPPTYPE_MESSAGE: fill(*reflection.AddMessage(&message, &field), making, depth + 1); break;
    }
}

// Every field set, every list of one, down to kMaxDepth.
void fill(Message& message, Making& making, int depth) {
    const Descriptor& type = *message.GetDescriptor();
    // Within a oneof, each field that is set clears the one before, so the last one declared
    // stays.
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor& field = *type.field(index);
        // Without this stop, a message type that contains itself would recurse forever. A required
        // field may stay unset here, which SerializePartialAsString() accepts.
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth >= kMaxDepth) continue;
        if (field.is_repeated()) {
            addOne(message, field, making, depth);
        } else {
            setOne(message, field, making, depth);
        }
    }
}

// Where a field of a message lives: the lists are grown in place.
struct Place {
    // Not owned, and good only while the message it points to stays where it is. growTexts()
    // therefore collects its places anew after the lists have grown.
    Message* message;
    const FieldDescriptor* field;
};

// The lists of a message that no other list holds, and every text (those inside lists too).
void collect(Message& message, std::vector<Place>& lists, std::vector<Place>& texts, bool insideList) {
    const Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> set;
    // ListFields() reports only fields that are set and lists that are not empty, so a collected
    // list has an element 0 for repeatFirst() to read.
    reflection.ListFields(message, &set);
    for (const FieldDescriptor* field : set) {
        if (field->is_repeated()) {
            // A list inside another list's element is not grown by itself, as it is copied along
            // with that element.
            if (!insideList) lists.push_back({&message, field});
            if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                // Every element is visited, so after growLists() the texts of the copies are found
                // as well as those of the first.
                for (int i = 0; i < reflection.FieldSize(message, field); ++i)
                    collect(*reflection.MutableRepeatedMessage(&message, field, i), lists, texts, true);
            } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
                texts.push_back({&message, field});
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // A single nested message passes insideList on unchanged: a list in it still counts as
            // an outer one unless a list lies further up.
            collect(*reflection.MutableMessage(&message, field), lists, texts, insideList);
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            texts.push_back({&message, field});
        }
    }
}

// One more copy of the list's first element.
void repeatFirst(const Place& list) {
    // It has to be the first element and not the last: setLastApart() subtracts the copy's number
    // from the value held, so copy 3 becomes first - 3. Copying the last one would add the steps
    // up.
    Message& message = *list.message;
    const FieldDescriptor& field = *list.field;
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, &field, reflection.GetRepeatedInt32(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, &field, reflection.GetRepeatedInt64(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(&message, &field, reflection.GetRepeatedUInt32(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, &field, reflection.GetRepeatedUInt64(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.AddFloat(&message, &field, reflection.GetRepeatedFloat(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.AddDouble(&message, &field, reflection.GetRepeatedDouble(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection.AddBool(&message, &field, reflection.GetRepeatedBool(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.AddEnumValue(&message, &field, reflection.GetRepeatedEnumValue(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection.AddString(&message, &field, reflection.GetRepeatedString(message, &field, 0));
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            // The reference stays good while AddMessage() makes the list longer, because a
            // repeated message field holds its elements by pointer.
            const Message& first = reflection.GetRepeatedMessage(message, &field, 0);
            reflection.AddMessage(&message, &field)->CopyFrom(first);
            break;
        }
    }
}

// Whether a field names an element, as ids do ("m_id", "m_rid", "m_monsterid").
bool namesAnElement(const FieldDescriptor& field) {
    const std::string& name = field.name();
    // Goes by spelling alone, so m_valid would match too; setApart() then changes the field only
    // if it is a whole number.
    return name.size() >= 2 && (name.ends_with("id") || name.ends_with("ID") || name.ends_with("Id"));
}

// The value `copy` below the one held, wrapping as the type does: the copies of one element stay apart.
template <typename Number>
Number apart(Number held, std::size_t copy) {
    using Unsigned = std::make_unsigned_t<Number>;
    // The subtraction is done unsigned because signed overflow is undefined. For copy 1, an int32
    // at 2147483647 becomes 2147483646, one at -2147483648 wraps to 2147483647, and an unsigned 0
    // wraps to 4294967295.
    return static_cast<Number>(static_cast<Unsigned>(held) - static_cast<Unsigned>(copy));
}

// Tells a copy of an element apart from the others: its whole numbers that name it (its ids, and those of what it
// holds) move `copy` below the first element's.
void setApart(Message& element, std::size_t copy, int depth) {
    const Reflection& reflection = *element.GetReflection();
    std::vector<const FieldDescriptor*> set;
    reflection.ListFields(element, &set);
    for (const FieldDescriptor* field : set) {
        // Lists within the element keep the same content in every copy.
        if (field->is_repeated()) continue;
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // The depth counts from the element and not from the root of the message.
            if (depth < kMaxDepth) setApart(*reflection.MutableMessage(&element, field), copy, depth + 1);
            continue;
        }
        // Other numbers, such as counts or levels, keep their extreme value in every copy.
        if (!namesAnElement(*field)) continue;
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                reflection.SetInt32(&element, field, apart(reflection.GetInt32(element, field), copy));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                reflection.SetInt64(&element, field, apart(reflection.GetInt64(element, field), copy));
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                reflection.SetUInt32(&element, field, apart(reflection.GetUInt32(element, field), copy));
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                reflection.SetUInt64(&element, field, apart(reflection.GetUInt64(element, field), copy));
                break;
            // An id held as text or as an enum is left alone, so copies do not differ by it.
            default: break;
        }
    }
}

// The list's last element, the copy of that number, set apart from the others: a message by its ids, a whole
// number by its value.
void setLastApart(const Place& list, std::size_t copy) {
    Message& message = *list.message;
    const FieldDescriptor& field = *list.field;
    const Reflection& reflection = *message.GetReflection();
    // Relies on repeatFirst() having just appended the copy; on an empty list the index would be
    // -1.
    const int last = reflection.FieldSize(message, &field) - 1;
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_MESSAGE:
            setApart(*reflection.MutableRepeatedMessage(&message, &field, last), copy, 0);
            break;
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.SetRepeatedInt32(&message, &field, last,
                                        apart(reflection.GetRepeatedInt32(message, &field, last), copy));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.SetRepeatedInt64(&message, &field, last,
                                        apart(reflection.GetRepeatedInt64(message, &field, last), copy));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetRepeatedUInt32(&message, &field, last,
                                         apart(reflection.GetRepeatedUInt32(message, &field, last), copy));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetRepeatedUInt64(&message, &field, last,
                                         apart(reflection.GetRepeatedUInt64(message, &field, last), copy));
            break;
        // Copies of texts, enums, bools and floating point numbers stay equal to the first
        // element.
        default: break;
    }
}

int listSize(const Place& list) {
    return list.message->GetReflection()->FieldSize(*list.message, list.field);
}

void removeLast(const Place& list) {
    list.message->GetReflection()->RemoveLast(list.message, list.field);
}

// Each list takes an equal share of what the frame has left, in copies of its first element set apart from it.
void growLists(Message& message, std::size_t room) {
    std::vector<Place> lists;
    std::vector<Place> texts;
    collect(message, lists, texts, false);
    if (lists.empty()) return;
    const std::size_t base = message.ByteSizeLong();
    // Also guards the unsigned subtraction below, which would wrap to a huge share.
    if (base >= room) return;
    // With a room of 1000 bytes, 100 of them used and three lists, each list gets 300.
    const std::size_t share = (room - base) / lists.size();
    for (const Place& list : lists) {
        // The cost of an element is measured, by adding one copy and comparing sizes, so its tag
        // and length prefix are counted in.
        const std::size_t before = message.ByteSizeLong();
        repeatFirst(list);
        setLastApart(list, 1);
        // At least 1, as it is the divisor in the loop below.
        const std::size_t element = std::max<std::size_t>(1, message.ByteSizeLong() - before);
        // Starts at 1 for the copy already added. A share of 300 and an element of 40 bytes make 7
        // copies in all. A list whose share is smaller than one element still has that first copy.
        for (std::size_t copies = 1; copies < share / element; ++copies) {
            repeatFirst(list);
            // The measured copy took number 1, so the copies here go on from 2 and no two get the
            // same offset.
            setLastApart(list, copies + 1);
        }
    }
    // Lengths that change the size of a length prefix may overshoot a little: trim back into the frame.
    bool trimmed = true;
    // Each round takes one element from every list that can spare one, which keeps the lists about
    // even. It ends when the message fits or when a round removes nothing.
    while (message.ByteSizeLong() > room && trimmed) {
        trimmed = false;
        for (const Place& list : lists) {
            // The first element always stays, so trimming never empties a list.
            if (listSize(list) <= 1) continue;
            removeLast(list);
            trimmed = true;
        }
    }
}

// Each text takes an equal share of what the frame has left: wide glyphs, or the costly kinds in turn.
void growTexts(Message& message, std::size_t room, bool costly) {
    std::vector<Place> lists;
    std::vector<Place> texts;
    collect(message, lists, texts, false);
    if (texts.empty()) return;
    const std::size_t base = message.ByteSizeLong();
    if (base >= room) return;
    // Each text's length prefix grows by up to two bytes.
    const std::size_t share = (room - base) / texts.size();
    // The unit is 4 bytes long: a share of 103 leaves 100 after the 3 set aside, which makes 25
    // units. Only whole units are used, so no multi-byte character is cut. A share of 3 or less
    // gives an empty text instead of wrapping below zero.
    const std::size_t glyphs = share > 3 ? (share - 3) / kWideText.size() : 0;
    std::string wide;
    for (std::size_t i = 0; i < glyphs; ++i) wide += kWideText;
    std::size_t turn = 0;
    for (const Place& place : texts) {
        // The kinds go round by field, so with enough texts one message carries every costly kind,
        // and the elements of one repeated text share a kind.
        const std::string text =
            costly ? costlyText(kCostlyKinds[turn++ % std::size(kCostlyKinds)], share > 3 ? share - 3 : 0) : wide;
        const Reflection& reflection = *place.message->GetReflection();
        if (place.field->is_repeated()) {
            for (int i = 0; i < reflection.FieldSize(*place.message, place.field); ++i)
                reflection.SetRepeatedString(place.message, place.field, i, text);
        } else {
            reflection.SetString(place.message, place.field, text);
        }
    }
}

std::string bodyOf(const Descriptor& type, Form form, std::size_t room) {
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
    // The generated factory knows only message types compiled into the program; for others the
    // body is empty.
    if (!prototype) return {};
    // New() hands over ownership of the message, and the prototype itself must not be changed.
    std::unique_ptr<Message> message(prototype->New());
    Making making{form};
    fill(*message, making, 0);
    if (form == Form::longestLists) growLists(*message, room);
    if (form == Form::longestTexts || form == Form::costlyTexts) growTexts(*message, room, form == Form::costlyTexts);
    if (form == Form::mixed) {
        // The lists go first and get half the room; the texts, including those in the fresh
        // copies, then share what is left of the whole.
        growLists(*message, room / 2);
        growTexts(*message, room, true);
    }
    std::string bytes = message->SerializePartialAsString();
    // The growing steps only aim at the room, so this check is what holds the limit.
    return bytes.size() <= room ? bytes : std::string();
}

// The value of a kind whose value is a number or a text; the kinds take the costly texts in turn.
std::string plainValue(Form form, int kind) {
    // Eight bytes are used for every plain kind, as the width a kind is read with is not known
    // here.
    constexpr std::size_t kWidest = sizeof(std::uint64_t);
    switch (form) {
        case Form::largest:
        case Form::mixed:
        // Eight 0xFF bytes are the largest number when read as unsigned, and -1 when read as
        // signed.
        case Form::longestLists: return std::string(kWidest, '\xff');
        case Form::costlyTexts:
            // The cast lets any enum number serve as an index, and the remainder keeps it within
            // the list. Neighbouring numbers get different kinds of text.
            return costlyText(kCostlyKinds[static_cast<std::size_t>(kind) % std::size(kCostlyKinds)],
                              WireFrame::kMaxBodySize - kTypedUpdateRoom);
        // Seven zero bytes followed by 0x80 are the lowest signed 64-bit number when read with the
        // low byte first.
        case Form::smallest: return std::string(kWidest - 1, '\0') + '\x80';
        case Form::zero: return std::string(kWidest, '\0');
        case Form::longestTexts: {
            std::string text;
            while (text.size() + kWideText.size() <= WireFrame::kMaxBodySize - kTypedUpdateRoom) text += kWideText;
            return text;
        }
    }
    return {};
}

// A typed update of one kind, its value at the form's extreme.
std::string typedUpdateOf(const Descriptor& update, const FieldDescriptor& kinds, const FieldDescriptor& values,
                          int kind, Form form) {
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&update);
    if (!prototype) return {};
    std::unique_ptr<Message> message(prototype->New());
    const Reflection& reflection = *message->GetReflection();
    // One kind and one value are added, since the two lists belong together by position.
    reflection.AddEnumValue(message.get(), &kinds, kind);
    // A null structure means that the kind's value is a plain number or text and no nested
    // message.
    const Descriptor* structure = MessageMutator::structureOfKind(update, kind);
    const std::size_t room = WireFrame::kMaxBodySize - kTypedUpdateRoom;
    // A structured value is a serialized message placed in a bytes field, so it is built against
    // the smaller room, which leaves space for the outer tags and length.
    reflection.AddString(message.get(), &values, structure ? bodyOf(*structure, form, room) : plainValue(form, kind));
    std::string bytes = message->SerializePartialAsString();
    // The whole update is measured again, now with its framing, against the real limit of a frame.
    return bytes.size() <= WireFrame::kMaxBodySize ? bytes : std::string();
}

}  // namespace

const char* nameOf(Form form) {
    // With no default label, the compiler can warn when a Form is added without a name.
    switch (form) {
        case Form::largest: return "largest";
        case Form::smallest: return "smallest";
        case Form::zero: return "zero";
        case Form::longestLists: return "longest lists";
        case Form::longestTexts: return "longest texts";
        case Form::costlyTexts: return "costly texts";
        case Form::mixed: return "mixed extremes";
    }
    return "";
}

const char* nameOf(Costly kind) {
    switch (kind) {
        case Costly::notUtf8: return "0xFF bytes";
        case Costly::wordsAndSpaces: return "\"W \" repeated";
        case Costly::markupSigns: return "\"<\" repeated";
        case Costly::formatSigns: return "format signs";
        case Costly::nulBytes: return "NUL bytes";
    }
    return "";
}

std::string costlyText(Costly kind, std::size_t bytes) {
    std::string_view unit;
    switch (kind) {
        // A text of one repeated byte needs no unit and already has the exact length.
        case Costly::notUtf8: return std::string(bytes, '\xff');
        case Costly::nulBytes: return std::string(bytes, '\0');
        case Costly::wordsAndSpaces: unit = "W "; break;
        case Costly::markupSigns: unit = "<"; break;
        case Costly::formatSigns: unit = "%s%n%x%p%d%%%99999s"; break;
    }
    std::string text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes) text += unit;
    // The last unit is cut so that the text is exactly as long as asked: "W " for 5 bytes gives "W
    // W W". The units are plain ASCII, so a cut never splits a character.
    text.append(unit.substr(0, bytes - text.size()));
    return text;
}

std::vector<std::string> bodies(const Descriptor& type, Form form) {
    const FieldDescriptor* kinds = type.FindFieldByName("m_types");
    const FieldDescriptor* values = type.FindFieldByName("m_values");
    // Both names and both shapes must match. A type that merely has a field called m_types is
    // treated as a plain message, and the null checks come first because FindFieldByName() returns
    // null for an unknown name.
    const bool typed = kinds && values && kinds->is_repeated() && kinds->cpp_type() == FieldDescriptor::CPPTYPE_ENUM &&
                       values->is_repeated() && values->type() == FieldDescriptor::TYPE_BYTES;
    if (!typed) return {bodyOf(type, form, WireFrame::kMaxBodySize)};
    std::vector<std::string> each;
    const google::protobuf::EnumDescriptor& named = *kinds->enum_type();
    // One entry per enumerator in the order of declaration, so an entry's index leads back to its
    // kind. An update that does not fit leaves an empty entry rather than shifting the others.
    for (int index = 0; index < named.value_count(); ++index)
        each.push_back(typedUpdateOf(type, *kinds, *values, named.value(index)->number(), form));
    return each;
}

std::string costlyChatLine(Costly kind, std::size_t bytes, int channel, std::uint32_t id, std::uint32_t sender,
                           std::uint32_t player) {
    constexpr std::uint32_t kSenderAvatar = 3;
    // A fixed time, so the same arguments always give the same bytes.
    constexpr std::uint32_t kSentAt = 1717200000;
    MsgProto::MsgS2CRecvTalk message;
    auto& talk = *message.mutable_m_talk();
    talk.set_m_id(id);
    talk.set_m_rid(sender);
    talk.set_m_avatar(kSenderAvatar);
    // Channel 1 is the guild and 2 a private talk; any other number becomes server talk.
    talk.set_m_type(channel == 1   ? MsgProto::tt_guild_talk
                    : channel == 2 ? MsgProto::tt_private_talk
                                   : MsgProto::tt_server_talk);
    // Only a private line names the player it is meant for.
    if (channel == 2) talk.set_m_to_rid(player);
    talk.set_m_name("Lyra Stone");
    talk.set_m_guild_short_name("NVA");
    talk.set_m_time(kSentAt);
    // Only this text is costly, the other fields stay short. Nothing here compares the result with
    // a frame's limit, so the caller picks a length that leaves room for them.
    talk.set_m_info(costlyText(kind, bytes));
    return message.SerializeAsString();
}

}  // namespace extreme
