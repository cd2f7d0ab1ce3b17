#pragma once

#include <iterator>
#include <ranges>

namespace quintor {

/// The elements of a range of selectable objects, or of pointers to them, that report themselves selected, in the
/// range's order. The range must outlive the view.
template <std::ranges::viewable_range Range>
auto SelectedOf(Range&& range)
{
    return std::forward<Range>(range) | std::views::filter([](const auto& element) {
               if constexpr (requires { element->IsSelected(); })
                   return element && element->IsSelected();
               else
                   return element.IsSelected();
           });
}

} // namespace quintor
