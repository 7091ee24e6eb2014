/*
 * Checks the four-octet address widget by typing into whatever holds the focus in a real, active
 * window, so the tests observe where the focus moves, as a user would. Three digits or a dot move
 * on to the next octet, Backspace in a blank octet or at the start of one goes back, Home and End
 * span the whole address, and Tab passes over the field as a single stop. read() gives the four
 * octets, with blank ones as zero, plus a count of the filled ones, which callers use to tell an
 * incomplete address.
 */
#include "ui/ip_address_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace netlark::testing {
namespace {

/// An address field between two text fields in an active window, so typing
/// follows the focus as it does for a user.
class IpAddressFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(before);
        layout->addWidget(field);
        layout->addWidget(after);
        m_window.show();
        m_window.activateWindow();
        // Keys are sent to the focused widget, so the window must be active before any typing;
        // otherwise the keys go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        field->setFocus(Qt::TabFocusReason);
    }

    // Takes the field's line edits in the order findChildren returns them, which every test treats
    // as the octets from left to right.
    QLineEdit& octet(int index) const { return *field->findChildren<QLineEdit*>().at(index); }

    QString shown() const {
        return QStringList{octet(0).text(), octet(1).text(), octet(2).text(), octet(3).text()}.join(
            QLatin1Char('.'));
    }

    /// Tab from the field before, which selects the first octet's text.
    void tabIntoField() const {
        before->setFocus();
        press(Qt::Key_Tab);
    }

    /// Types into whatever has the focus.
    static void type(const QString& keys) { QTest::keyClicks(nullptr, keys); }
    // The cast picks the QWidget overload; a bare nullptr would be ambiguous between the QWidget
    // and QWindow versions.
    static void press(Qt::Key key) { QTest::keyClick(static_cast<QWidget*>(nullptr), key); }

    QWidget m_window;
    QLineEdit* before = new QLineEdit(&m_window);
    IpAddressField* field = new IpAddressField(QStringLiteral("IP Address"), &m_window);
    QLineEdit* after = new QLineEdit(&m_window);
};

TEST_F(IpAddressFieldTest, MovesOnAfterThreeDigitsOrADot) {
    // Traced: "192" fills the first octet and moves on, "168" the second, then "1" followed by "."
    // ends the third, and "5" fills the fourth, so all four count as filled.
    type("1921681.5");
    EXPECT_EQ(shown(), "192.168.1.5");

    const AddressFieldValue value = field->read();
    EXPECT_EQ(value.octets, (Ipv4Address{192, 168, 1, 5}));
    EXPECT_EQ(value.filled, 4);
}

TEST_F(IpAddressFieldTest, RefusesDigitsThatWouldLeaveTheOctetRange) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Each digit is refused if it would push the octet above 255 or add a leading zero: "999"
    // stops at 99, "256" at 25, "01" at 0; letters and "-" are dropped.
    for (const Case& c : {Case{"999", "99"}, Case{"256", "25"}, Case{"300", "30"},
                          Case{"255", "255"}, Case{"01", "0"}, Case{"a1-", "1"}}) {
        field->clear();
        octet(0).setFocus();
        type(c.typed);
        EXPECT_EQ(octet(0).text(), c.kept) << "typed " << c.typed;
    }
}

TEST_F(IpAddressFieldTest, ADotInABlankOctetStaysPut) {
    type(".");
    EXPECT_TRUE(octet(0).hasFocus());
    // Four blank octets joined by dots show as "...".
    EXPECT_EQ(shown(), "...");
}

TEST_F(IpAddressFieldTest, BackspaceInABlankOctetGoesBackToThePreviousOne) {
    type("10.");
    ASSERT_TRUE(octet(1).hasFocus());
    press(Qt::Key_Backspace);
    EXPECT_TRUE(octet(0).hasFocus());
    press(Qt::Key_Backspace);
    EXPECT_EQ(octet(0).text(), "1");
}

TEST_F(IpAddressFieldTest, BackspaceAtTheStartOfAFilledOctetGoesBackToTheEndOfThePreviousOne) {
    field->set({10, 20, 30, 40});
    octet(2).setFocus(Qt::MouseFocusReason);
    octet(2).home(false);
    // The first Backspace only moves to the end of octet 1; the second deletes its last digit,
    // turning 20 into 2.
    press(Qt::Key_Backspace);
    EXPECT_TRUE(octet(1).hasFocus());
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), "10.2.30.40");
}

TEST_F(IpAddressFieldTest, HomeAndEndGoToTheEndsOfTheWholeAddress) {
    field->set({10, 20, 30, 40});
    octet(1).setFocus(Qt::MouseFocusReason);
    // End from octet 1 jumps to after "40" in octet 3, which puts the cursor at 2.
    press(Qt::Key_End);
    ASSERT_TRUE(octet(3).hasFocus());
    EXPECT_EQ(octet(3).cursorPosition(), 2);
    press(Qt::Key_Home);
    ASSERT_TRUE(octet(0).hasFocus());
    EXPECT_EQ(octet(0).cursorPosition(), 0);
}

// As a new user does it: Tab into a filled field, End, hold Backspace, type
// the new address with its dots.
TEST_F(IpAddressFieldTest, AWholeAddressCanBeErasedFromItsEndAndTypedAgain) {
    for (const char* typed : {"255.255.0.0", "255.255.255.128", "10.1.2.3", "1.2.3.4"}) {
        field->set({255, 255, 255, 0});
        tabIntoField();
        press(Qt::Key_End);
        for (int i = 0; i < 20; ++i) {
            press(Qt::Key_Backspace);
        }
        EXPECT_EQ(shown(), "...");
        EXPECT_TRUE(octet(0).hasFocus());

        type(typed);
        EXPECT_EQ(shown().toStdString(), typed);
    }
}

// A third digit moves on by itself; the dot a user types after it anyway
// must not skip the next octet, whether that octet is blank or filled.
TEST_F(IpAddressFieldTest, ADotAfterAThirdDigitEndsOnlyThatOctet) {
    // After "192" the focus has already moved to the second octet, so the typed dot must not move
    // it on again, or "168" would land in the third.
    struct Case {
        Ipv4Address before;
        const char* typed;
    };
    for (const Case& c :
         {Case{{0, 0, 0, 0}, "192.168.100.200"}, Case{{255, 255, 255, 0}, "255.255.0.0"},
          Case{{10, 20, 30, 40}, "100.2.255.1"}}) {
        field->set(c.before);
        tabIntoField();
        type(c.typed);
        EXPECT_EQ(shown().toStdString(), c.typed);
    }
}

TEST_F(IpAddressFieldTest, ReadsBlankOctetsAsZeroAndCountsTheFilledOnes) {
    field->set({10, 20, 30, 40});
    octet(1).clear();
    const AddressFieldValue value = field->read();
    // The cleared second octet reads as 0 and is left out of the count, so three octets are
    // filled.
    EXPECT_EQ(value.octets, (Ipv4Address{10, 0, 30, 40}));
    EXPECT_EQ(value.filled, 3);

    field->clear();
    EXPECT_EQ(field->read().filled, 0);
    EXPECT_EQ(shown(), "...");
}

TEST_F(IpAddressFieldTest, IsOneTabStopFromAnyOctet) {
    octet(2).setFocus(Qt::MouseFocusReason);
    // Tab from a middle octet leaves the field at once; Backtab from the next widget enters at
    // octet 0, and Backtab from octet 3 skips the other octets.
    press(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());

    press(Qt::Key_Backtab);
    EXPECT_TRUE(octet(0).hasFocus());

    octet(3).setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(IpAddressFieldTest, NamesItsOctetsForScreenReaders) {
    for (int i = 0; i < 4; ++i) {
        // Each name is the field's label plus " octet" and a number counted from 1.
        EXPECT_EQ(octet(i).accessibleName(), QStringLiteral("IP Address octet %1").arg(i + 1));
    }
}

} // namespace
} // namespace netlark::testing
