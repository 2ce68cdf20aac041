#pragma once
#include <string>
#include <vector>

namespace engine {

struct MailForm {
    std::vector<std::string> to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments; // file paths
};

struct ComposedMail {
    MailForm form;       // as the game asked for it
    std::string address; // the mailto: address that was (or would have been) opened
};

// The mail form: hands a prepared mail to the desktop's mail program through a mailto: address.
// A mailto: cannot carry files, so attachments are named in the body for the player to add.
class Mailer {
public:
    static constexpr const char* ATTACHMENT_NOTE =
        "(These files could not be attached automatically; please attach them yourself:)";

    // True when a mail program can be reached (xdg-open is on the PATH), or while recording.
    static bool canSendMail();
    // Builds the mailto: address and opens it; false when it cannot be opened.
    static bool compose(const MailForm& form);

    // mailto:TO,TO?subject=...&body=... encoded as RFC 6068 asks; line breaks become CRLF.
    static std::string mailtoAddress(const MailForm& form);
    // The body as sent: the game's text followed by the note listing the attachments.
    static std::string bodyWithAttachmentNote(const MailForm& form);
    // Percent-encodes every byte except the unreserved characters (and '@' in an address).
    static std::string percentEncode(const std::string& text, bool isAddress);

    // Recording mode (tests): composed mails are kept and nothing is opened.
    static void setRecording(bool on);
    static bool isRecording();
    static const std::vector<ComposedMail>& recorded();
    static void clearRecorded();
};

} // namespace engine
