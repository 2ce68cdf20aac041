/*
 * Follows a mail form from its fields to a mailto address and on to the Opener. The encoding and
 * address cases compare plain strings. The fixture cases use the recording modes of Mailer and
 * Opener: with Mailer recording, compose keeps the form and its address and the Opener sees
 * nothing, while with Opener recording alone the address arrives in the Opener's list. Both modes
 * are static state, so TearDown has to switch them off.
 */
#include "engine/system/Mailer.h"
#include "engine/system/Opener.h"

#include "support/TestFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ScopedEnv;
using testsupport::TestFolder;

struct EncodeCase {
    const char* text;
    // True keeps '@' as it stands; '+' and ',' are encoded either way.
    bool isAddress;
    const char* encoded;
};

// Encoding works byte by byte, so a two-byte UTF-8 letter such as C3 AB becomes "%C3%AB". A space
// becomes "%20", not '+'.
TEST(MailerEncoding, PercentEncodesAllButUnreservedCharacters) {
    const EncodeCase cases[] = {
        {"hello world", false, "hello%20world"},
        {"a&b=c?d#e", false, "a%26b%3Dc%3Fd%23e"},
        {"100%", false, "100%25"},
        {"plus+sign", false, "plus%2Bsign"},
        {"Zo\xC3\xAB's shop", false, "Zo%C3%AB%27s%20shop"},
        {"keep-._~AZaz09", false, "keep-._~AZaz09"},
        {"at@sign", false, "at%40sign"},
        {"player+tag@example.org", true, "player%2Btag@example.org"},
        {"a,b@example.org", true, "a%2Cb@example.org"}, // a comma would split the list
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mailer::percentEncode(c.text, c.isAddress), c.encoded) << c.text;
}

TEST(MailerAddress, BuildsAMailtoWithRecipientsSubjectAndBody) {
    MailForm form;
    form.to = {"help@example.org", "boss@example.org"};
    form.subject = "Bug report: shop & forge";
    // One bare line feed and one CR LF pair; each must come out as a single "%0D%0A", so an
    // existing CR is not doubled.
    form.body = "Line one\nLine two\r\nLine three";
    EXPECT_EQ(Mailer::mailtoAddress(form),
              "mailto:help@example.org,boss@example.org?subject=Bug%20report%3A%20shop%20%26%20forge"
              "&body=Line%20one%0D%0ALine%20two%0D%0ALine%20three");
}

TEST(MailerAddress, EmptyFieldsAreLeftOut) {
    EXPECT_EQ(Mailer::mailtoAddress(MailForm{{"a@example.org"}, "", "", {}}), "mailto:a@example.org");
    // With no subject the body is the first field and takes '?' instead of '&', even when the
    // recipient list is empty too.
    EXPECT_EQ(Mailer::mailtoAddress(MailForm{{}, "", "text", {}}), "mailto:?body=text");
}

TEST(MailerAddress, AttachmentsAreNamedInTheBodyNotAttached) {
    const MailForm form{{"help@example.org"},
                        "Save",
                        "My save is broken.",
                        {"/home/p/.local/share/brannock-heroes/save.json", "/tmp/log file.txt"}};
    const std::string body = Mailer::bodyWithAttachmentNote(form);
    // A blank line parts the body from the note, then each path gets its own line, with no line
    // break after the last.
    EXPECT_EQ(body, std::string("My save is broken.\n\n") + Mailer::ATTACHMENT_NOTE +
                        "\n/home/p/.local/share/brannock-heroes/save.json\n/tmp/log file.txt");
    const std::string address = Mailer::mailtoAddress(form);
    EXPECT_THAT(address, HasSubstr("save.json"));
    EXPECT_THAT(address, HasSubstr("log%20file.txt"));
    EXPECT_THAT(address, Not(HasSubstr("attach=")));
    // Checked separately because "attachment=" does not contain "attach=".
    EXPECT_THAT(address, Not(HasSubstr("attachment=")));
    // With an empty body the note comes first, without the blank line.
    EXPECT_EQ(Mailer::bodyWithAttachmentNote(MailForm{{}, "", "", {"a.txt"}}),
              std::string(Mailer::ATTACHMENT_NOTE) + "\na.txt");
}

class MailerRecordingTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a recording mode or a recorded mail can't leak into
    // the next test.
    void TearDown() override {
        Mailer::setRecording(false);
        Mailer::clearRecorded();
        Opener::setRecording(false);
        Opener::clearRecorded();
    }
};

TEST_F(MailerRecordingTest, RecordingKeepsTheComposedMailAndOpensNothing) {
    Mailer::setRecording(true);
    // Recording here as well lets the empty list at the end show that compose never reached the
    // Opener.
    Opener::setRecording(true);
    EXPECT_TRUE(Mailer::canSendMail());
    const MailForm form{{"help@example.org"}, "Hi", "Body", {"/tmp/a.png"}};
    EXPECT_TRUE(Mailer::compose(form));
    ASSERT_EQ(Mailer::recorded().size(), 1u);
    EXPECT_EQ(Mailer::recorded()[0].form.subject, "Hi");
    EXPECT_EQ(Mailer::recorded()[0].form.attachments, std::vector<std::string>{"/tmp/a.png"});
    EXPECT_EQ(Mailer::recorded()[0].address, Mailer::mailtoAddress(form));
    EXPECT_TRUE(Opener::recorded().empty());
}

TEST_F(MailerRecordingTest, ComposeOpensTheMailtoThroughTheOpener) {
    // Mailer recording stays off, so compose goes through to Opener::open, which stores the
    // address instead of starting a program.
    Opener::setRecording(true);
    const MailForm form{{"help@example.org"}, "Hi there", "", {}};
    EXPECT_TRUE(Mailer::compose(form));
    EXPECT_EQ(Opener::recorded(), std::vector<std::string>{"mailto:help@example.org?subject=Hi%20there"});
}

TEST_F(MailerRecordingTest, CanSendMailWhenXdgOpenIsOnThePath) {
    TestFolder bin;
    // PATH holds nothing but this empty folder, so an xdg-open installed on the machine is not
    // found.
    ScopedEnv path("PATH", bin.path());
    EXPECT_FALSE(Mailer::canSendMail());
    const std::string opener = bin / "xdg-open";
    // Creates an empty file with execute permission. The one check covers both calls, since close
    // fails on the -1 that a failed creat returns.
    ASSERT_EQ(::close(::creat(opener.c_str(), 0755)), 0);
    EXPECT_TRUE(Mailer::canSendMail());
}

} // namespace
} // namespace engine
