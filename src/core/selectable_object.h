#pragma once

namespace quintor {

/// The base of everything that can be selected in a view.
class SelectableObject {
public:
    virtual ~SelectableObject() = default;

    virtual bool IsSelected() const { return false; }
};

} // namespace quintor
