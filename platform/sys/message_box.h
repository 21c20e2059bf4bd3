// Message boxes: SDL's simple message box in a real run; in tests and headless runs the
// message is recorded and printed to standard error instead, never modal.
#pragma once
#include <string>
#include <vector>

struct SDL_Window;

enum class MessageBoxIcon { Error, Information };

struct RecordedMessage {
    std::string caption;
    std::string text;
    MessageBoxIcon icon;
};

// Shows the box and returns when it is closed. Texts are 8-bit Windows Western text
// (UTF-8 passes unchanged).
void sysMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon);

// Headless: record and print instead of showing. Starts true when SDL's video driver is
// "dummy" or no display is set, so tests never block.
void sysSetHeadless(bool headless);
bool sysHeadless();

// The window that owns later boxes (nullptr: none).
void sysSetMessageBoxOwner(SDL_Window* window);

// The messages of headless boxes, oldest first.
const std::vector<RecordedMessage>& sysRecordedMessages();
void sysClearRecordedMessages();
