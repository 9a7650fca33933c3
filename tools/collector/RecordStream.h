#pragma once
// Reading the analytics poster's POST bodies (form-decoded with engine/net's FormDecode): splitting the
// text into its JSON records, which are written back to back with nothing between them.
// Each record must be one well-formed JSON object; the split follows braces outside strings, so a "}"
// inside a text value does not end a record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace collector {

struct SplitResult {
    std::vector<std::string> records; // each one JSON object's text, in order
    std::string error;                // empty when the whole text split into well-formed objects
};

// Splits `text` into its records and checks each one parses as a JSON object. Blanks between records
// are allowed; anything else between or after them is an error (the records before it are kept).
SplitResult SplitRecords(std::string_view text);

} // namespace collector
