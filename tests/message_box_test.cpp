/*
 * Checks what a message box leaves behind in headless mode: a line on stderr and an entry in a
 * recorded list. The list outlives a single test, so it is emptied before each one, and stderr is
 * captured around the calls. The printed line is turned into UTF-8, while the record keeps the
 * bytes as they were handed in.
 */
#include "platform/sys/message_box.h"
#include "platform/utilities.h"

#include <gtest/gtest.h>

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sysSetHeadless(true);
        sysClearRecordedMessages();
    }
};

TEST_F(MessageBoxTest, HeadlessBoxIsRecordedAndPrinted)
{
    testing::internal::CaptureStderr();
    sysMessageBox("FEHLER", "RegisterClassEx fehlgeschlagen!", MessageBoxIcon::Information);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "FEHLER: RegisterClassEx fehlgeschlagen!\n");
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "FEHLER");
    EXPECT_EQ(sysRecordedMessages()[0].text, "RegisterClassEx fehlgeschlagen!");
    EXPECT_EQ(sysRecordedMessages()[0].icon, MessageBoxIcon::Information);
}

TEST_F(MessageBoxTest, WesternTextIsPrintedAsUtf8)
{
    testing::internal::CaptureStderr();
    // Byte fc is ü in Windows-1252 and prints as c3 bc; byte 80 is the euro sign and prints as e2
    // 82 ac. The c3 bc of the second call is valid UTF-8 already and must pass through
    // unconverted.
    sysMessageBox("Fehler", "Grafikformat nicht unterst\xfctzt \x80", MessageBoxIcon::Error);
    sysMessageBox("Fehler", "schon UTF-8: \xc3\xbc", MessageBoxIcon::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Fehler: Grafikformat nicht unterst\xc3\xbctzt \xe2\x82\xac\nFehler: schon UTF-8: \xc3\xbc\n");
    EXPECT_EQ(sysRecordedMessages()[0].text, "Grafikformat nicht unterst\xfctzt \x80") << "recorded as given";
}

TEST_F(MessageBoxTest, ErrorBoxIsCaptionedFehlerAndReturnsTrue)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(mainErrorBox("gameLoadLevel fehlgeschlagen!"));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(sysRecordedMessages().size(), 1u);
    EXPECT_EQ(sysRecordedMessages()[0].caption, "Fehler");
    EXPECT_EQ(sysRecordedMessages()[0].text, "gameLoadLevel fehlgeschlagen!");
    EXPECT_EQ(sysRecordedMessages()[0].icon, MessageBoxIcon::Error);
}
