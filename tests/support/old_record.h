/*
 * Stores a record under a class name, a version and fields that the test chooses, so that code for
 * reading older layouts has something to read.
 */
#pragma once

#include "core/archive/archive.h"

#include <functional>
#include <string>
#include <utility>

namespace quintor {

/// Writes a record as an earlier version of the program did.
struct OldRecord : Archivable {
    OldRecord(std::string name, double version, std::function<void(ArchiveWriter&)> fields)
        : name(std::move(name)), version(version), fields(std::move(fields))
    {}

    std::string_view ClassName() const override { return name; }
    // Nothing is read back: the record serves for writing alone.
    void loadFrom(ArchiveReader&) override {}
    void storeTo(ArchiveWriter& archive) const override
    {
        // The version goes ahead of the fields.
        archive.WriteVersion(version);
        fields(archive);
    }

    std::string name;
    double version;
    std::function<void(ArchiveWriter&)> fields;
};

} // namespace quintor
