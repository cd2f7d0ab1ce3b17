#pragma once

// The archive in which projects and cameras are saved and through which they are copied.
//
// Layout, little-endian: the signature "QNKV", the layout number 1 as an int, one object, the end of the file.
//   int, bool, enum, count   32 bits
//   double                   64 bits, IEEE 754
//   string                   count, UTF-8 bytes
//   object                   int 0: none; int n > 0: the n-th object met so far; int -1: a new one, with its class
//                            and then what its storeTo wrote
//   class                    int n > 0: the n-th class met so far; int -1: a new one, with its name as a string
//
// Every class writes its version first. A member held by value is written by calling its own storeTo.
// The reader trusts nothing: whatever is wrong with the bytes is a FileException with the cause Damaged.

#include "core/errors.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quintor {

class ArchiveReader;
class ArchiveWriter;

/// An object that is archived by reference: written once however often it is met, and shared again when read.
class Archivable {
public:
    virtual ~Archivable() = default;

    /// The name under which files record the class.
    virtual std::string_view ClassName() const = 0;
    virtual void storeTo(ArchiveWriter& archive) const = 0;

    /// Fills a default-constructed object that is already held by shared_ptr. In a cycle an object that is read here
    /// may itself be only partly loaded: look into others in ArchiveReader::AfterLoading.
    virtual void loadFrom(ArchiveReader& archive) = 0;
};

/// The classes that a reader may create.
class ClassRegistry {
public:
    template <class... Classes>
    void Register()
    {
        (Add([]() -> std::shared_ptr<Archivable> { return std::make_shared<Classes>(); }), ...);
    }

private:
    friend class ArchiveReader;
    using Factory = std::shared_ptr<Archivable> (*)();

    void Add(Factory factory);

    std::map<std::string, Factory, std::less<>> factories;
};

namespace detail {

/// The number that a writer gave each object. Open addressing in one array: a project holds hundreds of thousands of
/// objects, and a lookup in it should cost one cache miss rather than the several of a node-based map.
class ObjectNumbers {
public:
    /// The object's number, and whether it was new and took the next one.
    std::pair<int, bool> Find(const Archivable* object);

private:
    struct Slot {
        const Archivable* object = nullptr;
        int number = 0;
    };

    std::size_t SlotOf(const Archivable* object) const;
    void Grow();

    std::vector<Slot> entries;
    int count = 0;
};

} // namespace detail

/// How deeply objects may nest. The writer refuses what the reader would, so that every saved file opens.
inline constexpr int maxArchiveDepth = 2000;

class ArchiveWriter {
public:
    ArchiveWriter();

    void WriteVersion(double version) { WriteDouble(version); }
    void WriteDouble(double value);
    void WriteInt(int value);
    void WriteBool(bool value) { WriteInt(value ? 1 : 0); }
    void WriteCount(std::size_t count);
    void WriteString(std::string_view text);

    template <class Enum>
    void WriteEnum(Enum value)
    {
        WriteInt(static_cast<int>(value));
    }

    /// The object may be null.
    void WriteObject(const Archivable* object);

    /// A count and the objects of a range of pointers.
    template <class Range>
    void WriteObjects(const Range& objects)
    {
        WriteCount(objects.size());
        for (const auto& object : objects)
            WriteObject(std::to_address(object));
    }

    std::string TakeBytes() && { return std::move(bytes); }

private:
    void WriteClass(std::string_view name);

    std::string bytes;
    detail::ObjectNumbers objectNumbers;
    std::vector<std::string> classNames;
    int depth = 0;
};

/// Keeps every object that it has read alive for its own lifetime, since a back link may meet one before its owner.
class ArchiveReader {
public:
    /// The bytes and the registry must outlive the reader.
    ArchiveReader(std::string_view bytes, const ClassRegistry& classes);

    /// Answers the version, or throws VersionException when it lies outside lowest..current.
    double ReadVersionChecked(std::string_view className, double lowest, double current);

    /// Any bit pattern, NaN included.
    double ReadDouble();
    double ReadFiniteDouble();
    int ReadInt();
    bool ReadBool() { return ReadInt() != 0; }
    std::string ReadString();

    /// The number of items that follow, each of at least that many bytes: refused when the rest cannot hold them.
    int ReadCount(std::size_t bytesPerItem = 4);

    template <class Enum>
    Enum ReadEnum(Enum first, Enum last)
    {
        const int value = ReadInt();
        RequireInFile(value >= static_cast<int>(first) && value <= static_cast<int>(last), "a known code");
        return static_cast<Enum>(value);
    }

    /// Null when none was written. An object of another class is refused before it is loaded.
    template <class T>
    std::shared_ptr<T> ReadObject()
    {
        return std::dynamic_pointer_cast<T>(
            ReadAnyObject([](const Archivable& object) { return dynamic_cast<const T*>(&object) != nullptr; }));
    }

    template <class T>
    std::shared_ptr<T> ReadRequiredObject()
    {
        auto object = ReadObject<T>();
        RequireInFile(object != nullptr, "an object");
        return object;
    }

    /// What WriteObjects wrote; none may be null.
    template <class T>
    std::vector<std::shared_ptr<T>> ReadObjects()
    {
        std::vector<std::shared_ptr<T>> result;
        for (int left = ReadCount(); left > 0; --left)
            result.push_back(ReadRequiredObject<T>());
        return result;
    }

    /// The same, and none may stand twice.
    template <class T>
    std::vector<std::shared_ptr<T>> ReadDistinctObjects()
    {
        auto result = ReadObjects<T>();
        std::vector<const T*> sorted(result.size());
        std::ranges::transform(result, sorted.begin(), &std::shared_ptr<T>::get);
        std::ranges::sort(sorted);
        RequireInFile(std::ranges::adjacent_find(sorted) == sorted.end(), "each object once");
        return result;
    }

    /// Queues a check or a repair that needs the whole graph. Finish runs them in this order.
    void AfterLoading(std::function<void()> action);

    /// Requires the end of the bytes and runs the queued actions.
    void Finish();

private:
    using ClassTest = bool (*)(const Archivable&);

    std::string_view Take(std::size_t count);
    std::shared_ptr<Archivable> ReadAnyObject(ClassTest isExpected);
    ClassRegistry::Factory ReadClass();

    std::string_view rest;
    const ClassRegistry& classes;
    std::vector<std::shared_ptr<Archivable>> objects;
    std::vector<ClassRegistry::Factory> factories;
    std::vector<std::function<void()>> afterLoading;
    int depth = 0;
};

/// The object and all that it refers to as the bytes of a file.
std::string StoreToBytes(const Archivable& root);

template <class T>
std::shared_ptr<T> LoadFromBytes(std::string_view bytes, const ClassRegistry& classes)
{
    ArchiveReader reader(bytes, classes);
    auto root = reader.ReadRequiredObject<T>();
    reader.Finish();
    return root;
}

/// A deep copy, made in memory: whole, or an exception.
template <class T>
std::shared_ptr<T> CopyThroughArchive(const T& original, const ClassRegistry& classes)
{
    return LoadFromBytes<T>(StoreToBytes(original), classes);
}

} // namespace quintor
