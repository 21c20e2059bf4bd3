// Formatting of language texts that carry a number. A text from the data file is never a
// printf format: only its first %d or %i (with an optional width) takes the number, "%%"
// gives "%", and every other '%' stands for itself.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The formatted text, cut to bufferSize - 1 characters as a buffer of that size would hold it.
std::string textFormatNumber(std::string_view text, int number, size_t bufferSize);
