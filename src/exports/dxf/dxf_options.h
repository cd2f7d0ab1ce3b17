#pragma once

#include <string>

namespace quintor {

/// What a DXF file holds. The defaults are those that the user is offered first.
struct DxfOptions {
    enum class VertexOrder {
        Clockwise = 0,    ///< A surface's points as they are stored.
        AntiClockwise = 1 ///< In reverse.
    };

    /// One kind of entity. The layer name is written as it stands: letters, digits, '$', '-' and '_' are legal.
    struct Kind {
        bool exported = false;
        std::string layer = "0";
    };

    static constexpr int maxDecimalPlaces = 20;

    Kind points;
    Kind pointIds;
    Kind lines{true};
    Kind faces{true};
    bool meshFaces = true; ///< All faces as one polyface mesh, rather than a 3DFACE each.
    bool edgesVisible = true;
    VertexOrder vertexOrder = VertexOrder::Clockwise;
    int decimalPlaces = 6;
};

} // namespace quintor
