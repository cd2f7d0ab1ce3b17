#pragma once

/// A consistency check, active in every build. It is for broken invariants only: no file or user input may reach one.
#define QUINTOR_CHECK(...) ((__VA_ARGS__) ? void() : ::quintor::ReportAssertion(#__VA_ARGS__, __FILE_NAME__, __LINE__))

namespace quintor {

/// Shows the failed check in a box and ends the program with a non-zero exit code.
[[noreturn]] void ReportAssertion(const char* expression, const char* file, int line);

} // namespace quintor
