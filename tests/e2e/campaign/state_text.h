// Reading the runner's printed state: one line of JSON-like text with flat numbers, arrays of
// numbers and arrays of flat objects.
#pragma once
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

// The number after `key`; 0 when the key is missing.
inline int intField(const std::string& state, const std::string& key)
{
    const std::string tag = "\"" + key + "\":";
    const size_t at = state.find(tag);
    return at == std::string::npos ? 0 : std::atoi(state.c_str() + at + tag.size());
}

// Every integer of the bracketed array that follows `key`, nested brackets flattened.
inline std::vector<int> intArray(const std::string& state, const std::string& key)
{
    std::vector<int> values;
    const size_t at = state.find("\"" + key + "\":[");
    if (at == std::string::npos) return values;
    int depth = 0;
    for (size_t i = state.find('[', at); i < state.size(); ++i) {
        const char c = state[i];
        if (c == '[')
            ++depth;
        else if (c == ']' && --depth == 0)
            break;
        else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            char* end = nullptr;
            values.push_back(static_cast<int>(std::strtol(state.c_str() + i, &end, 10)));
            i = static_cast<size_t>(end - state.c_str()) - 1;
        }
    }
    return values;
}

// The objects of the array that follows `key`, each as its own text.
inline std::vector<std::string> objects(const std::string& state, const std::string& key)
{
    std::vector<std::string> found;
    const size_t at = state.find("\"" + key + "\":[");
    if (at == std::string::npos) return found;
    const size_t end = state.find(']', at);
    for (size_t open = state.find('{', at); open < end; open = state.find('{', open + 1))
        found.push_back(state.substr(open, state.find('}', open) - open + 1));
    return found;
}
