#pragma once

namespace quintor {

/// What the audit made of a photograph or an object point. Processing uses only the good ones.
/// The codes are stored in files.
enum class AuditStatus { Unused = 0, Weak = 1, Good = 2 };

} // namespace quintor
