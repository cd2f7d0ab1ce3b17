/*
 * Flattens a graph of objects into bytes and rebuilds it with its sharing and cycles intact.
 * Writer and reader each number objects and classes by first mention, and no number is stored with
 * a new one, so loadFrom must read exactly what storeTo wrote, in the same order. An object takes
 * its number before its contents are handled, which lets a link inside them point back to it. The
 * reader tests counts, references and class names before it uses them, and Finish runs the queued
 * actions once the whole graph is there.
 */
#include "core/archive/archive.h"

#include "core/check.h"
#include "core/scoped_value.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quintor {

namespace {

static_assert(std::endian::native == std::endian::little && sizeof(int) == 4 && sizeof(double) == 8,
              "numbers are copied to and from the archive as they lie in memory");

constexpr std::string_view signature = "QNKV";
// The reader accepts this number alone, not earlier or later ones.
constexpr int layoutNumber = 1;
constexpr int noObject = 0;
// Objects and classes are numbered from 1, so neither 0 nor -1 can be mistaken for a reference.
constexpr int firstMention = -1;

template <class Number>
void Append(std::string& bytes, Number value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies because the bytes may lie at an address unfit for a Number. The caller must supply at
// least sizeof(Number) bytes, which Take ensures.
template <class Number>
Number NumberFrom(std::string_view bytes)
{
    Number value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

// With three entries 1 to 3 are valid, while 0, 4 and -5 are refused. The answer refers into the
// vector, so copy it before the table grows.
template <class Entry>
const Entry& MetBefore(const std::vector<Entry>& table, int number)
{
    RequireInFile(number >= 1 && static_cast<std::size_t>(number) <= table.size(), "a reference to something read");
    return table[number - 1];
}

} // namespace

// The object must not be null, since a null pointer marks an empty slot.
std::pair<int, bool> detail::ObjectNumbers::Find(const Archivable* object)
{
    // Keeps the table at most half full, so the search below always meets an empty slot and ends.
    // It also makes the first 64 slots before SlotOf needs them; with 32 objects stored, the next
    // call doubles the table.
    if (2 * (count + 1) > std::ssize(entries))
        Grow();
    // The mask wraps the search from the last slot to the first, which works only while the size
    // is a power of two.
    for (std::size_t i = SlotOf(object);; i = (i + 1) & (entries.size() - 1)) {
        Slot& slot = entries[i];
        if (slot.object == object)
            return {slot.number, false};
        if (!slot.object) {
            slot = {object, ++count};
            return {count, true};
        }
    }
}

std::size_t detail::ObjectNumbers::SlotOf(const Archivable* object) const
{
    // Fibonacci hashing spreads addresses that differ only in their low bits.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    // Takes the top bits of the product: 64 slots have 6 trailing zeros, so the shift by 58 leaves
    // 0 to 63. An empty table would shift by 0 and give no valid slot.
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(entries.size())));
}

void detail::ObjectNumbers::Grow()
{
    std::vector<Slot> old = std::exchange(entries, std::vector<Slot>(std::max<std::size_t>(64, 2 * entries.size())));
    for (const Slot& slot : old) {
        if (!slot.object)
            continue;
        // Slots depend on the table's size, so each object is placed anew. No test for equality is
        // needed, as an object stands only once in the old table.
        std::size_t i = SlotOf(slot.object);
        while (entries[i].object)
            i = (i + 1) & (entries.size() - 1);
        entries[i] = slot;
    }
}

void ClassRegistry::Add(Factory factory)
{
    // Makes one object just to ask its name. That object lives until the end of the statement, by
    // which time the map has its own copy of the name.
    const bool isNewName = factories.emplace(factory()->ClassName(), factory).second;
    QUINTOR_CHECK(isNewName);
}

ArchiveWriter::ArchiveWriter() : bytes(signature)
{
    WriteInt(layoutNumber);
}

void ArchiveWriter::WriteDouble(double value)
{
    Append(bytes, value);
}

void ArchiveWriter::WriteInt(int value)
{
    Append(bytes, value);
}

void ArchiveWriter::WriteCount(std::size_t count)
{
    // Counts are stored as 32-bit ints, so a larger one would come back wrong.
    QUINTOR_CHECK(count <= INT_MAX);
    WriteInt(static_cast<int>(count));
}

void ArchiveWriter::WriteString(std::string_view text)
{
    WriteCount(text.size());
    bytes += text;
}

void ArchiveWriter::WriteObject(const Archivable* object)
{
    if (!object) {
        WriteInt(noObject);
        return;
    }
    // Takes the number before storeTo runs. A cycle therefore ends in a reference instead of
    // endless recursion.
    const auto [number, isNew] = objectNumbers.Find(object);
    if (!isNew) {
        WriteInt(number);
        return;
    }

    const ScopedValue nested(depth, depth + 1);
    // An object at depth 2000 still passes; one at 2001 is refused before any of its bytes are
    // written.
    if (depth > maxArchiveDepth)
        throw FileException(FileException::Cause::Other, "the objects nest too deeply to be read back");
    // The first object of a class gives -1, -1, the name and its contents; a second of that class
    // gives -1, 1 and its contents; the first met again gives just 1.
    WriteInt(firstMention);
    WriteClass(object->ClassName());
    object->storeTo(*this);
}

void ArchiveWriter::WriteClass(std::string_view name)
{
    const auto known = std::ranges::find(classNames, name);
    if (known != classNames.end()) {
        WriteInt(static_cast<int>(known - classNames.begin()) + 1);
        return;
    }
    classNames.emplace_back(name);
    WriteInt(firstMention);
    WriteString(name);
}

ArchiveReader::ArchiveReader(std::string_view bytes, const ClassRegistry& classes) : rest(bytes), classes(classes)
{
    RequireInFile(Take(signature.size()) == signature, "the signature");
    const int layout = ReadInt();
    if (layout != layoutNumber)
        throw VersionException(layout, layoutNumber, "Archive");
}

std::string_view ArchiveReader::Take(std::size_t count)
{
    RequireInFile(count <= rest.size(), "more bytes");
    // The view points into the caller's bytes, so whatever must last has to be copied, as
    // ReadString does.
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(count);
    return taken;
}

double ArchiveReader::ReadVersionChecked(std::string_view className, double lowest, double current)
{
    // Must be finite: NaN would pass both comparisons below.
    const double version = ReadFiniteDouble();
    if (version < lowest || version > current)
        throw VersionException(version, current, std::string(className.empty() ? "unnamed" : className));
    return version;
}

double ArchiveReader::ReadDouble()
{
    return NumberFrom<double>(Take(sizeof(double)));
}

double ArchiveReader::ReadFiniteDouble()
{
    const double value = ReadDouble();
    RequireInFile(std::isfinite(value), "a finite number");
    return value;
}

int ArchiveReader::ReadInt()
{
    return NumberFrom<int>(Take(sizeof(int)));
}

std::string ArchiveReader::ReadString()
{
    return std::string(Take(ReadCount(1)));
}

int ArchiveReader::ReadCount(std::size_t bytesPerItem)
{
    const int count = ReadInt();
    // Divides rather than multiplies, so a huge count cannot overflow. With 100 bytes left and 4
    // per item, 25 is accepted and 26 refused before a caller sets memory aside for them.
    RequireInFile(count >= 0 && static_cast<std::size_t>(count) <= rest.size() / bytesPerItem, "a possible count");
    return count;
}

std::shared_ptr<Archivable> ArchiveReader::ReadAnyObject(ClassTest isExpected)
{
    const int number = ReadInt();
    if (number == noObject)
        return nullptr;

    const bool isNew = number == firstMention;
    // Enters a new object into the table before it is loaded, to match the writer's numbering.
    // `object` is a copy of the pointer, because loadFrom may add to `objects` and move its
    // elements.
    auto object = isNew ? objects.emplace_back(ReadClass()()) : MetBefore(objects, number);
    // Applies to references as well, since a number may lead to an object of the wrong class.
    RequireInFile(isExpected(*object), "an object of another class");
    if (isNew) {
        const ScopedValue nested(depth, depth + 1);
        RequireInFile(depth <= maxArchiveDepth, "less nesting");
        object->loadFrom(*this);
    }
    return object;
}

ClassRegistry::Factory ArchiveReader::ReadClass()
{
    const int number = ReadInt();
    if (number != firstMention)
        return MetBefore(factories, number);

    const auto known = classes.factories.find(ReadString());
    RequireInFile(known != classes.factories.end(), "a known class");
    // Takes the next class number, in step with the writer's `classNames`.
    return factories.emplace_back(known->second);
}

void ArchiveReader::AfterLoading(std::function<void()> action)
{
    afterLoading.push_back(std::move(action));
}

void ArchiveReader::Finish()
{
    // Surplus bytes are refused before any queued action runs.
    RequireInFile(rest.empty(), "the end");
    // The queue is emptied first, so an action that queues another does not alter the list being
    // walked; the new one waits for another Finish.
    for (const auto& action : std::exchange(afterLoading, {}))
        action();
}

std::string StoreToBytes(const Archivable& root)
{
    ArchiveWriter writer;
    // The root becomes object 1, so links back to it from anywhere in the graph are stored as 1.
    writer.WriteObject(&root);
    return std::move(writer).TakeBytes();
}

} // namespace quintor
