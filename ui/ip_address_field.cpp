/*
 * Builds one address field from four frameless QLineEdits set in a row with dot labels between
 * them, and paints a single sunken line-edit frame around them all. Every octet sends its events
 * through eventFilter, which finds the octet's index and passes key presses to octetKeyPressed.
 * Typed text goes through octetEdited, which moves on when an octet fills. m_movedOnByDigits links
 * the two paths: octetEdited sets it after an automatic move, and the next key press or focus loss
 * clears it. read() turns the octets back into an AddressFieldValue with a count of the filled
 * ones.
 */
#include "ui/ip_address_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <utility>

namespace netlark {

namespace {
// 0 to 255 without leading zeros, or blank. An integer validator would let
// "999" stand as an unfinished entry; the pattern refuses the keystroke.
const QRegularExpression& octetPattern() {
    // Built once, on first use, and handed to every octet's validator. "256", "05" and "999" can
    // be neither a match nor the start of one, so the keystroke that would make them is refused.
    static const QRegularExpression pattern(
        QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?"));
    return pattern;
}
} // namespace

IpAddressField::IpAddressField(const QString& name, QWidget* parent) : QWidget(parent) {
    setAccessibleName(name);
    auto* layout = new QHBoxLayout(this);
    // The margins leave room for the frame that paintEvent draws around the octets, plus 2 pixels
    // on each side.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    layout->setContentsMargins(frame + 2, frame, frame + 2, frame);
    layout->setSpacing(0);

    for (int i = 0; i < OCTET_COUNT; ++i) {
        auto* octet = new QLineEdit(this);
        octet->setFrame(false);
        octet->setAlignment(Qt::AlignCenter);
        // Three digits is the longest octet, and octetEdited compares against this length to
        // decide when to move on.
        octet->setMaxLength(3);
        octet->setValidator(new QRegularExpressionValidator(octetPattern(), octet));
        octet->setAccessibleName(QStringLiteral("%1 octet %2").arg(name).arg(i + 1));
        // Only the first octet is a Tab stop: Tab leaves the whole field.
        octet->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        octet->installEventFilter(this);
        // textEdited fires only for the user's typing, so set() and clear() never move the focus
        // on or emit edited.
        connect(octet, &QLineEdit::textEdited, this, [this, i] {
            octetEdited(i);
            emit edited();
        });
        // textChanged also fires for set() and clear(), so changed covers both programmatic and
        // typed changes.
        connect(octet, &QLineEdit::textChanged, this, &IpAddressField::changed);
        layout->addWidget(octet, 1);
        m_octets[static_cast<std::size_t>(i)] = octet;

        if (i + 1 < OCTET_COUNT) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setForegroundRole(QPalette::Text);
            layout->addWidget(dot);
        }
    }
    // Focus given to the field itself lands on the first octet.
    setFocusProxy(m_octets[0]);
}

void IpAddressField::set(const Ipv4Address& address) {
    for (std::size_t i = 0; i < m_octets.size(); ++i) {
        m_octets[i]->setText(QString::number(address[i]));
    }
}

void IpAddressField::clear() {
    for (QLineEdit* octet : m_octets) {
        octet->clear();
    }
}

AddressFieldValue IpAddressField::read() const {
    AddressFieldValue value;
    for (std::size_t i = 0; i < m_octets.size(); ++i) {
        const QString text = m_octets[i]->text();
        if (!text.isEmpty()) {
            // The validator lets only 0 to 255 stand, so the cast keeps the value whole.
            value.octets[i] = static_cast<std::uint8_t>(text.toUInt());
            ++value.filled;
        }
    }
    return value;
}

bool IpAddressField::eventFilter(QObject* watched, QEvent* event) {
    const int index = octetIndex(watched);
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // std::exchange reads the flag and clears it, so only the first key after an automatic
            // move can be dropped. Typing "192." moves to octet 2 after the "2", and the '.' is
            // then dropped instead of skipping octet 2 as well.
            const bool movedOnByDigits = std::exchange(m_movedOnByDigits, false);
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (movedOnByDigits && key.key() == Qt::Key_Period) {
                return true;
            }
            return octetKeyPressed(index, key);
        }
        case QEvent::FocusOut:
            m_movedOnByDigits = false;
            update();
            break;
        case QEvent::FocusIn:
            update(); // the frame shows whether the field has focus
            break;
        default:
            break;
        }
    }
    // Events of other kinds, and of objects that are not octets, get the default handling.
    return QWidget::eventFilter(watched, event);
}

void IpAddressField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    for (const QLineEdit* octet : m_octets) {
        // The field never holds focus itself, so it draws the focus frame when any of its octets
        // has it.
        if (octet->hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
    }
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

int IpAddressField::octetIndex(const QObject* watched) const {
    for (std::size_t i = 0; i < m_octets.size(); ++i) {
        if (m_octets[i] == watched) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void IpAddressField::moveTo(int index, bool selectAll) {
    QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    octet->setFocus(Qt::OtherFocusReason);
    if (selectAll) {
        octet->selectAll();
    } else {
        // end(false) puts the cursor after the last digit with nothing selected.
        octet->end(false);
    }
}

void IpAddressField::octetEdited(int index) {
    const QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    // Moves on only when the octet is full and the cursor is at its end. Typing "1" at the start
    // of "92" gives "192" with the cursor at 1, so the focus stays.
    if (index + 1 < OCTET_COUNT && octet->text().size() == octet->maxLength() &&
        octet->cursorPosition() == octet->maxLength()) {
        moveTo(index + 1, true);
        m_movedOnByDigits = true;
    }
}

bool IpAddressField::octetKeyPressed(int index, const QKeyEvent& key) {
    const QLineEdit* octet = m_octets[static_cast<std::size_t>(index)];
    // A selection counts as neither start nor end, so while text is selected the arrow keys and
    // Backspace act inside the octet.
    const bool atStart = octet->cursorPosition() == 0 && !octet->hasSelectedText();
    const bool atEnd = octet->cursorPosition() == octet->text().size() && !octet->hasSelectedText();
    const bool hasNext = index + 1 < OCTET_COUNT;
    const bool hasPrevious = index > 0;

    switch (key.key()) {
    case Qt::Key_Period:
        // A dot finishes a filled octet; the octet itself never takes one.
        if (hasNext && !octet->text().isEmpty()) {
            moveTo(index + 1, true);
        }
        return true;
    case Qt::Key_Backspace:
        if (hasPrevious && atStart) {
            moveTo(index - 1, false);
            return true;
        }
        return false;
    case Qt::Key_Home:
        if (key.modifiers() == Qt::NoModifier) {
            moveTo(0, false);
            // moveTo leaves the cursor at the end of the octet; home() then puts it before the
            // first digit.
            m_octets[0]->home(false);
            return true;
        }
        return false;
    case Qt::Key_End:
        if (key.modifiers() == Qt::NoModifier) {
            moveTo(OCTET_COUNT - 1, false);
            return true;
        }
        return false;
    case Qt::Key_Left:
        if (hasPrevious && atStart && key.modifiers() == Qt::NoModifier) {
            moveTo(index - 1, false);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (hasNext && atEnd && key.modifiers() == Qt::NoModifier) {
            moveTo(index + 1, false);
            // Puts the cursor before the next octet's first digit, since moveTo left it at the
            // end.
            m_octets[static_cast<std::size_t>(index + 1)]->home(false);
            return true;
        }
        return false;
    case Qt::Key_Backtab:
        // Shift+Tab leaves the field from any octet, not only from the first.
        if (hasPrevious) {
            // Focus goes back to the first octet, then to the widget before the field. From the
            // first octet, returning false leaves Shift+Tab to the default handling.
            m_octets[0]->setFocus(Qt::OtherFocusReason);
            focusNextPrevChild(false);
            return true;
        }
        return false;
    // Digits and all other keys reach the octet and its validator.
    default:
        return false;
    }
}

} // namespace netlark
