// Makes the bodies that a hostile server sends: any message cut short, random bytes, or well formed and filled
// through reflection with extreme values (0 and the limits of each type, ids no table knows, enumerators the schema
// does not name, long and broken UTF-8, printf directives, texts of the kinds that cost a layout the most, repeated
// fields of unequal lengths; the values of a typed update hold the structure, number or text that their kinds say).
// Seeded, so that a failing run can be played again from its seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
class EnumDescriptor;
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

class MessageMutator {
public:
    enum class Form { cutShort, randomBytes, extreme };

    explicit MessageMutator(std::uint64_t seed) : m_random(seed) {}

    // A body for a message of that type in a form chosen at random; never longer than a frame may carry.
    std::string body(const google::protobuf::Descriptor& type);
    std::string body(const google::protobuf::Descriptor& type, Form form);
    // Fills every field of the message, nested messages included, with extreme values.
    void fill(google::protobuf::Message& message);

    // The typed updates' kinds whose structure the mutator names but the protocol does not know; empty while the
    // mutator and the protocol agree.
    static std::vector<std::string> unknownStructures();
    // The structure that the value of a typed update's kind holds; null for a kind whose value is a number or text.
    static const google::protobuf::Descriptor* structureOfKind(const google::protobuf::Descriptor& update, int kind);

    std::mt19937_64& random() { return m_random; }
    // A whole number in [0, bound).
    std::size_t below(std::size_t bound);

private:
    void fill(google::protobuf::Message& message, int depth);
    void fillField(google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field, int depth);
    void addOne(google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field, int depth);
    void setOne(google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field, int depth);
    std::string extremeBody(const google::protobuf::Descriptor& type);
    // A typed update's values follow its kinds: each is the structure, number or text that its kind holds.
    void fillTypedValues(google::protobuf::Message& message);
    std::string typedValue(const google::protobuf::Descriptor& update, const google::protobuf::EnumDescriptor& kinds,
                           int kind, std::size_t room);
    std::string hostileText();
    std::int64_t hostileSigned(std::int64_t lowest, std::int64_t highest);
    std::uint64_t hostileUnsigned(std::uint64_t highest);
    double hostileReal(double highest);
    int hostileEnumerator(const google::protobuf::FieldDescriptor& field);

    std::mt19937_64 m_random;
};
