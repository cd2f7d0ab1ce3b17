/*
 * Stores small object graphs to bytes and loads them again, checking that shared and cyclic links,
 * exact bits and versions survive and that malformed bytes are refused. Node is the class that
 * makes the graphs, and Stranger is a registered class that must never be loaded in its place.
 * Diamond supplies a valid graph, while BeginNode writes a node by hand up to its parent, so that
 * a case can go on with something wrong. Loading needs the registry from Classes to turn a stored
 * class name into an object.
 */
#include "core/archive/archive.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace quintor {
namespace {

struct Node : Archivable {
    std::string_view ClassName() const override { return "Node"; }

    // The order of the fields is the format: loadFrom has to read them in the same order.
    void storeTo(ArchiveWriter& archive) const override
    {
        archive.WriteVersion(version);
        archive.WriteDouble(value);
        archive.WriteString(name);
        // The parent may be absent or gone, in which case lock gives null and a null reference is
        // written.
        archive.WriteObject(parent.lock().get());
        archive.WriteObjects(children);
    }

    void loadFrom(ArchiveReader& archive) override
    {
        // The stored version replaces the member, so a copy tells which version its bytes carried.
        version = archive.ReadVersionChecked(ClassName(), 1.0, 1.2);
        value = archive.ReadDouble();
        name = archive.ReadString();
        // Held weakly, so a parent that is first met through this link has no owner among the
        // nodes yet and must be kept alive during loading until its owner takes it.
        parent = archive.ReadObject<Node>();
        // Refuses a child that is listed twice, which a plain list of objects would let through.
        children = archive.ReadDistinctObjects<Node>();
    }

    double version = 1.2;
    double value = 0.0;
    std::string name;
    std::weak_ptr<Node> parent;
    std::vector<std::shared_ptr<Node>> children;
};

struct Stranger : Archivable {
    std::string_view ClassName() const override { return "Stranger"; }
    void storeTo(ArchiveWriter&) const override {}
    // The class is known to the registry but is no Node, so it must be turned down before its
    // contents are read.
    void loadFrom(ArchiveReader&) override { ADD_FAILURE() << "an unexpected class was loaded"; }
};

ClassRegistry Classes()
{
    ClassRegistry classes;
    classes.Register<Node, Stranger>();
    return classes;
}

/// Two branches share a leaf, whose back link names the second before its owner has been written.
std::shared_ptr<Node> Diamond()
{
    auto root = std::make_shared<Node>();
    auto leaf = std::make_shared<Node>();
    root->children = {std::make_shared<Node>(), std::make_shared<Node>()};
    for (const auto& branch : root->children) {
        branch->parent = root;
        branch->children = {leaf};
    }
    // Writing goes from the root through the first branch to the leaf, and from there to the
    // second branch, which is thus stored inside the leaf.
    leaf->parent = root->children[1];
    leaf->name = "Église";
    // Negative zero, 0.1 + 0.2 and the smallest denormal would each show a loss through rounding
    // or through decimal text.
    leaf->value = -0.0;
    root->value = 0.1 + 0.2;
    root->children[0]->value = std::numeric_limits<double>::denorm_min();
    return root;
}

std::uint64_t Bits(const std::shared_ptr<Node>& node)
{
    // Comparing the doubles themselves would take -0.0 for 0.0.
    return std::bit_cast<std::uint64_t>(node->value);
}

auto IsDamaged()
{
    return testing::Throws<FileException>(testing::Property(&FileException::GetCause, FileException::Cause::Damaged));
}

/// Writes the start of a new Node, up to where its parent goes.
void BeginNode(ArchiveWriter& archive)
{
    // The first -1 announces a new object, the second a new class, whose name follows.
    archive.WriteInt(-1);
    archive.WriteInt(-1);
    archive.WriteString("Node");
    archive.WriteVersion(1.0);
    archive.WriteDouble(0.0);
    archive.WriteString("");
}

TEST(Archive, KeepsIdentityAndBitsInACyclicGraph)
{
    const auto original = Diamond();
    const auto copy = CopyThroughArchive(*original, Classes());

    ASSERT_EQ(copy->children.size(), 2u);
    const auto leaf = copy->children[0]->children.at(0);
    // The copy must have a leaf of its own, yet one that both its branches share.
    EXPECT_NE(leaf, original->children[0]->children[0]);
    EXPECT_EQ(leaf, copy->children[1]->children.at(0));
    EXPECT_EQ(leaf->parent.lock(), copy->children[1]);
    EXPECT_EQ(copy->children[1]->parent.lock(), copy);
    EXPECT_EQ(leaf->name, "Église");
    EXPECT_EQ(Bits(copy), Bits(original));
    EXPECT_EQ(Bits(copy->children[0]), Bits(original->children[0]));
    EXPECT_EQ(Bits(leaf), Bits(original->children[0]->children[0]));
}

TEST(Archive, RefusesEveryTruncationAndAnySurplus)
{
    const std::string bytes = StoreToBytes(*Diamond());
    // Size 0 is included, so an empty archive counts as damaged too.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THAT([&] { LoadFromBytes<Node>(bytes.substr(0, size), Classes()); }, IsDamaged()) << size;
    EXPECT_THAT([&] { LoadFromBytes<Node>(bytes + '\0', Classes()); }, IsDamaged());
}

TEST(Archive, RefusesWhatNoWriterMakes)
{
    struct Case {
        const char* name;
        void (*continueNode)(ArchiveWriter&);
    };
    // Each case goes on where the parent is due, and after it the number of children. A reference
    // of 0 means none and 1 means the node just begun, so 2 points at an object that does not
    // exist yet.
    const Case cases[] = {
        {"a reference to a later object", [](ArchiveWriter& a) { a.WriteInt(2), a.WriteInt(0); }},
        {"a negative reference", [](ArchiveWriter& a) { a.WriteInt(-2), a.WriteInt(0); }},
        {"an unknown class", [](ArchiveWriter& a) { a.WriteInt(-1), a.WriteInt(-1), a.WriteString("Nobody"); }},
        {"a wrong class", [](ArchiveWriter& a) { a.WriteInt(-1), a.WriteInt(-1), a.WriteString("Stranger"); }},
        {"a huge count", [](ArchiveWriter& a) { a.WriteInt(0), a.WriteInt(std::numeric_limits<int>::max()); }},
        {"a negative count", [](ArchiveWriter& a) { a.WriteInt(0), a.WriteInt(-1); }},
        {"a child listed twice", [](ArchiveWriter& a) { a.WriteInt(0), a.WriteInt(2), a.WriteInt(1), a.WriteInt(1); }},
        {"endless nesting",
         [](ArchiveWriter& a) {
             // Each node is the parent of the one before it, so a reader that recursed without a
             // limit would run out of stack.
             for (int level = 0; level < 200'000; ++level)
                 BeginNode(a);
         }},
    };
    for (const Case& c : cases) {
        ArchiveWriter writer;
        BeginNode(writer);
        c.continueNode(writer);
        const std::string bytes = std::move(writer).TakeBytes();
        EXPECT_THAT([&] { LoadFromBytes<Node>(bytes, Classes()); }, IsDamaged()) << c.name;
    }
}

TEST(Archive, WritesOnlyWhatItCanReadBack)
{
    std::vector<std::shared_ptr<Node>> chain{std::make_shared<Node>()};
    // Ends with one node more than maxArchiveDepth. Storing a node also stores its ancestors, so
    // the one at index maxArchiveDepth - 1 makes a chain of exactly the permitted depth, and the
    // last one exceeds it by one. The vector owns the nodes, as parent links are weak.
    while (chain.size() <= maxArchiveDepth) {
        const auto parent = chain.back();
        chain.emplace_back(std::make_shared<Node>())->parent = parent;
    }
    EXPECT_NO_THROW(CopyThroughArchive(*chain[maxArchiveDepth - 1], Classes()));
    EXPECT_THROW(StoreToBytes(*chain.back()), FileException);
}

TEST(Archive, AcceptsVersionsFromTheLowestToTheCurrent)
{
    Node node;
    node.version = 1.0;
    EXPECT_EQ(CopyThroughArchive(node, Classes())->version, 1.0);
    // Just outside the range of 1.0 to 1.2 that loadFrom accepts; 1.21 tries the other end.
    node.version = 0.99;
    EXPECT_THROW(CopyThroughArchive(node, Classes()), VersionException);
    node.version = 1.21;
    EXPECT_THAT([&] { CopyThroughArchive(node, Classes()); },
                testing::ThrowsMessage<VersionException>(
                    testing::EndsWith("Version 1.21 for Node does not match current version 1.20.")));
}

} // namespace
} // namespace quintor
