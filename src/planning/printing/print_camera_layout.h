#pragma once

class QPrinter;

namespace quintor {

class Project;

/// Prints every station of the project's camera layout, two to a page, the first in the upper half. A layout without
/// stations prints nothing: the printer is not even started. A stop by the user abandons the document quietly; any
/// other failure abandons it and passes on. A print into a file replaces that file only once it is whole.
void PrintCameraLayout(QPrinter& printer, const Project& project);

} // namespace quintor
