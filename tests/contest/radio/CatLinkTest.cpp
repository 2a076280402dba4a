// The CAT link on recorded ports: what goes to the radio, the reply wait and the errors.
#include <QTimer>

#include "Ft1000Blocks.h"
#include "Ft1000Cat.h"
#include "ProgramFolder.h"

namespace {

// The error text the busy port reports. Messages show it after a "2 " prefix, under the title
// "Ошибка !!!".
const QString kBusy = QStringLiteral("Permission error while locking the device");

class CatLinkTest : public ProgramFolderTest {
protected:
    // Returns and clears the record, so each check sees only the transfers since the previous one.
    QStringList transfers() {
        QStringList out = serialPorts.timeline();
        serialPorts.clear();
        return out;
    }
    QStringList messages() {
        QStringList out;
        for (const auto& m : dialogs.messages())
            out << m.title + u'|' + m.text;
        return out;
    }

    // The link reads this flag through the lambda, so a test can set it false after construction.
    bool on = true;
    Ft1000Cat cat{serialPorts, dialogs, nullptr, [this] { return on; }};
};

TEST_F(CatLinkTest, BandPresetsAreThreeTransfersOnCom2) {
    // Each of the three blocks gets its own open, write and close on COM2 at 4800 baud with two
    // stop bits.
    cat.CWSSBm(3, "CW");
    EXPECT_EQ(transfers(),
              (QStringList{"open COM2 4800,N,8,2", "write 00 10 40 01 0A", "close COM2",
                           "open COM2 4800,N,8,2", "write 00 00 00 02 0C", "close COM2",
                           "open COM2 4800,N,8,2", "write 01 00 00 02 8C", "close COM2"}));
    // Option3_Click(3) moves the link to COM4. Later tests use 0 for COM1 and 1 for COM2.
    cat.Option3_Click(3);
    cat.CWSSBm(1, "SSB");
    EXPECT_EQ(transfers().filter("COM4 4800").size(), 3);
    // A mode other than CW or SSB sends nothing and shows nothing.
    cat.CWSSBm(1, "RTTY");
    EXPECT_TRUE(transfers().isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CatLinkTest, HiddenFrameSendsNothingButBuildsTheBlocks) {
    on = false;
    cat.readFrequency = "1402500";
    cat.CWSSBm(0, "SSB");
    cat.FT1000CATin();
    EXPECT_TRUE(transfers().isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
    // The last block built, the SSB filter, stays pending. The skipped read leaves the old
    // frequency in place rather than clearing it.
    EXPECT_EQ(cat.pendingBlock.toHex(' '), "01 00 00 00 8c");
    EXPECT_EQ(cat.readFrequency, "1402500");
}

TEST_F(CatLinkTest, StatusReadCollectsTheReplyInPieces) {
    // The reply arrives in two reads of 5 and 11 bytes, sixteen in all, and both are recorded
    // before the port closes.
    serialPorts.reply(QByteArray::fromHex("0001566840"));
    serialPorts.reply(QByteArray::fromHex("0000000000000000000000"));
    cat.FT1000CATin();
    EXPECT_EQ(cat.readFrequency, "1402500");
    EXPECT_EQ(transfers(),
              (QStringList{"open COM2 4800,N,8,2", "write 00 00 00 02 10", "read 00 01 56 68 40",
                           "read 00 00 00 00 00 00 00 00 00 00 00", "close COM2"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CatLinkTest, NoUsableReplyIsNoAnswer) {
    const QByteArray replies[] = {QByteArray(), QByteArray::fromHex("000156"),
                                  QByteArray::fromHex("00015668"),
                                  QByteArray::fromHex("00800000100000000000000000000000"),
                                  // Noise read as 341 MHz, where the radio cannot be.
                                  QByteArray::fromHex("c720852a00e13b5f0d6a9e2278b4c1f3")};
    for (const QByteArray& reply : replies) {
        // The old value is set first, so each failure is seen to clear it.
        cat.readFrequency = "1402500";
        dialogs.clear();
        if (!reply.isEmpty())
            serialPorts.reply(reply);
        cat.FT1000CATin();
        EXPECT_EQ(cat.readFrequency, "") << reply.toHex().toStdString();
        EXPECT_EQ(messages(), QStringList{"Ошибка|FT 1000 MP не отвечает."});
        EXPECT_EQ(transfers().last(), "close COM2");
    }
}

// A band preset is one action: the first failed transfer is shown and the blocks after it
// are not tried; the next preset tries again.
TEST_F(CatLinkTest, BusyPortGivesOneMessagePerAction) {
    // The failure stays set on COM2 for the second preset and for the later read as well.
    serialPorts.failOpening("COM2", kBusy);
    cat.CWSSBm(3, "CW");
    // Three blocks give one message and one failed open: the rest of the preset is not tried.
    EXPECT_EQ(messages(), QStringList{"Ошибка !!!|2 " + kBusy});
    EXPECT_EQ(transfers(), QStringList{"open COM2 failed: " + kBusy});
    dialogs.clear();
    cat.CWSSBm(1, "SSB");
    EXPECT_EQ(messages(), QStringList{"Ошибка !!!|2 " + kBusy});
    dialogs.clear();

    // A port that opens but fails the write ends the preset too.
    cat.Option3_Click(0);
    serialPorts.failWriting();
    cat.CWSSBm(3, "CW");
    EXPECT_EQ(messages().size(), 1);
    // The failed write still ends with the port closed.
    EXPECT_EQ(transfers().filter("open COM1").size(), 1);
    EXPECT_FALSE(serialPorts.isOpen("COM1"));
    dialogs.clear();
    cat.Option3_Click(1);
    cat.readFrequency = "1402500";
    cat.FT1000CATin();
    EXPECT_EQ(messages(), QStringList{"Ошибка !!!|2 " + kBusy});
    EXPECT_EQ(cat.readFrequency, "");
    EXPECT_FALSE(serialPorts.isOpen("COM2"));
}

TEST_F(CatLinkTest, ABlockAskedForDuringTheReadFollowsIt) {
    // A timer handled during the reply wait asks for a transfer.
    QTimer::singleShot(0, [this] { cat.CWSSBm(5, "SSB"); });
    serialPorts.reply(QByteArray::fromHex("00015668400000000000000000000000"));
    cat.FT1000CATin();
    EXPECT_EQ(cat.readFrequency, "1402500");
    const QStringList t = transfers();
    // Four transfers come from the read session and three from each of the three blocks.
    ASSERT_EQ(t.size(), 13) << t.join('\n').toStdString();
    EXPECT_EQ(t.mid(0, 4),
              (QStringList{"open COM2 4800,N,8,2", "write 00 00 00 02 10",
                           "read 00 01 56 68 40 00 00 00 00 00 00 00 00 00 00 00", "close COM2"}));
    // Entry 4 opens the first preset session, so entry 5 is band 5's SSB frequency block.
    EXPECT_EQ(t[5], "write 00 00 85 02 0A");
    EXPECT_EQ(t[12], "close COM2");
}

// Blocks asked for during the read follow it as one action: the first that fails is shown and
// the rest are dropped.
TEST_F(CatLinkTest, BlocksAskedForDuringTheReadStopAtTheirFirstFailure) {
    QTimer::singleShot(0, [this] {
        // The failure is set only inside the timer, after the status block was written, and no
        // reply is queued. So the read reports a silent radio before the preset fails.
        serialPorts.failWriting();
        cat.CWSSBm(5, "SSB");
    });
    cat.FT1000CATin();
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[0], "Ошибка|FT 1000 MP не отвечает.");
    EXPECT_TRUE(shown[1].startsWith("Ошибка !!!|")) << shown[1].toStdString();
    // The status write and the one failed preset write; the other two blocks are never tried.
    EXPECT_EQ(transfers().filter("write").size(), 2);
}

}  // namespace
