#pragma once
// The application version text that saved data and the use statistics record.

namespace ZBCore {

// "0.0.1.0": written into every save bucket's wrapper and the install-version statistics.
const char* ApplicationVersion();

}  // namespace ZBCore
