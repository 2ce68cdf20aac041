/*
 * Turns a mail form into a single mailto: address and passes it to Opener, which starts the
 * desktop's program. compose() builds the address first in either mode; while recording it stores
 * form and address in a static list and does not reach Opener. Text is changed in a fixed order:
 * attachment note added, line ends made CRLF, then bytes percent-encoded, so the breaks travel as
 * "%0D%0A".
 */
#include "engine/system/Mailer.h"

#include "engine/system/Opener.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace engine {

namespace {

struct MailerState {
    bool recording = false;
    std::vector<ComposedMail> recorded;
};

MailerState& state() {
    static MailerState s;
    return s;
}

// Explicit ranges are used because isalnum() depends on the locale.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Mail wants CRLF line ends; "\n", "\r" and "\r\n" all become one CRLF.
std::string crlfLines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            // Skips the '\n' of a pair, so "a\r\nb" gets one break, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (true) {
        // "/usr/bin::/bin" is tried as "/usr/bin", "." and "/bin"; the last entry has no colon
        // after it and ends the search.
        const auto colon = rest.find(':');
        std::string_view entry = rest.substr(0, colon);
        if (entry.empty()) entry = "."; // an empty entry means the working folder
        std::string candidate(entry);
        candidate.append("/").append(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace

bool Mailer::canSendMail() {
    return state().recording || Opener::isRecording() || onPath(Opener::COMMAND);
}

std::string Mailer::percentEncode(const std::string& text, bool isAddress) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps c >> 4 within 0 to 15 for bytes from 0x80 up: the UTF-8 bytes C3 A9
    // become "%C3%A9".
    for (unsigned char c : text) {
        if (isUnreserved(c) || (isAddress && c == '@')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0f];
        }
    }
    return out;
}

std::string Mailer::bodyWithAttachmentNote(const MailForm& form) {
    if (form.attachments.empty()) return form.body;
    std::string body = form.body;
    if (!body.empty()) body += "\n\n";
    body += ATTACHMENT_NOTE;
    // The whole path, so the player can find the file to attach.
    for (const auto& file : form.attachments)
        body += "\n" + file;
    return body;
}

std::string Mailer::mailtoAddress(const MailForm& form) {
    std::string address = "mailto:";
    for (std::size_t i = 0; i < form.to.size(); ++i) {
        if (i > 0) address += ',';
        address += percentEncode(form.to[i], true);
    }
    char separator = '?';
    auto addField = [&](const char* name, const std::string& value) {
        if (value.empty()) return;
        address += separator;
        address += name;
        address += '=';
        address += percentEncode(crlfLines(value), false);
        separator = '&';
    };
    addField("subject", form.subject);
    addField("body", bodyWithAttachmentNote(form));
    return address;
}

bool Mailer::compose(const MailForm& form) {
    ComposedMail mail{form, mailtoAddress(form)};
    if (state().recording) {
        state().recorded.push_back(std::move(mail));
        return true;
    }
    // With no recipient, text or attachment the address is just "mailto:", which Opener refuses,
    // so the result is false.
    return Opener::open(mail.address);
}

void Mailer::setRecording(bool on) {
    // Switching off keeps the mails recorded so far; clearRecorded() drops them.
    state().recording = on;
}

bool Mailer::isRecording() {
    return state().recording;
}

const std::vector<ComposedMail>& Mailer::recorded() {
    return state().recorded;
}

void Mailer::clearRecorded() {
    state().recorded.clear();
}

} // namespace engine
