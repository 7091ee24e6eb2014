/*
 * Builds every widget of the Batch Change dialog and parents each one to the dialog, so Qt deletes
 * them with it. Pointers to them come back in a BatchChangeControls. The widgets are created in
 * tab order, then arranged as a form of labelled fields, followed by the camera table, which takes
 * any extra height, the summary line and a right-aligned row holding Apply and Close. The table's
 * minimum width comes from a fixed width per column plus the style's frame and scroll bar, so all
 * five columns can show at their set widths.
 */
#include "ui/batch_change_controls.h"

#include "ui/form_fields.h"
#include "ui/ip_address_field.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace netlark {

namespace {

// Serial Number, MAC Address, Current IP Address, New IP Address, Result.
constexpr std::array<int, 5> COLUMN_WIDTHS{140, 135, 130, 130, 210};
// Minimum table height in pixels; the table grows beyond it because the layout gives it stretch.
constexpr int TABLE_HEIGHT = 240;

// Returns a read-only, row-selecting view of cameras, parented to parent.
QTableView* createCameraTable(QAbstractItemModel& cameras, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(&cameras);
    table->setObjectName(QStringLiteral("cameraTable"));
    table->setAccessibleName(QStringLiteral("Cameras"));
    // Tab leaves the table for Apply rather than walking its cells.
    table->setTabKeyNavigation(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No editor ever opens on a cell; the model's setData accepts only check states anyway.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // The last column, Result, takes any width beyond the sum of the set widths.
    table->horizontalHeader()->setStretchLastSection(true);
    int width = 0;
    for (int column = 0; column < static_cast<int>(COLUMN_WIDTHS.size()); ++column) {
        table->setColumnWidth(column, COLUMN_WIDTHS[static_cast<std::size_t>(column)]);
        width += COLUMN_WIDTHS[static_cast<std::size_t>(column)];
    }
    const int frame = table->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, table);
    const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    // The widths sum to 745. With a 1-pixel frame on each side and a 17-pixel scroll bar, the
    // minimum width is 745 + 2 + 17 = 764, so no column is squeezed when the vertical scroll bar
    // appears.
    table->setMinimumSize(width + 2 * frame + scrollBar, TABLE_HEIGHT);
    return table;
}

QPushButton* createButton(const QString& objectName, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

} // namespace

BatchChangeControls createBatchChangeControls(QDialog& dialog, QAbstractItemModel& cameras) {
    BatchChangeControls c;
    c.firstIp =
        createAddressField(QStringLiteral("firstIp"), QStringLiteral("First IP Address"), &dialog);
    // An ampersand in a text marks the letter that Alt combines with as a shortcut.
    c.keepAddresses = new QCheckBox(QStringLiteral("&Keep IP addresses"), &dialog);
    c.keepAddresses->setObjectName(QStringLiteral("keepAddresses"));
    c.keepAddresses->setToolTip(
        QStringLiteral("Each camera keeps its IP address and gets the mask, gateway and DNS"));
    c.subnetMask = createAddressField(QStringLiteral("subnetMask"),
                                      QStringLiteral("Subnet Mask Address"), &dialog);
    c.gateway =
        createAddressField(QStringLiteral("gateway"), QStringLiteral("Gateway Address"), &dialog);
    c.dns =
        createAddressField(QStringLiteral("dns"), QStringLiteral("DNS Server Address"), &dialog);
    c.adminId = createAdminTextField(QStringLiteral("adminId"), &dialog);
    c.adminPassword = createAdminTextField(QStringLiteral("adminPassword"), &dialog);
    // The password shows as mask characters rather than the typed text.
    c.adminPassword->setEchoMode(QLineEdit::Password);
    c.cameraTable = createCameraTable(cameras, &dialog);
    c.summary = new QLabel(&dialog);
    c.summary->setObjectName(QStringLiteral("summary"));
    c.summary->setTextFormat(Qt::PlainText);
    c.summary->setFixedHeight(c.summary->fontMetrics().height()); // the same height while empty
    c.apply = createButton(QStringLiteral("apply"), QStringLiteral("&Apply"), &dialog);
    // Enter pressed in any field of the dialog activates Apply.
    c.apply->setDefault(true);
    c.close = createButton(QStringLiteral("close"), QStringLiteral("&Close"), &dialog);

    // The address fields are as tall as the text fields below them.
    for (IpAddressField* field : {c.firstIp, c.subnetMask, c.gateway, c.dns}) {
        field->setFixedHeight(c.adminId->sizeHint().height());
    }

    // Each label is its field's buddy, so screen readers name the field after it.
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The & in each label text gives an Alt shortcut that moves focus to that row's field.
    form->addRow(QStringLiteral("&First IP Address :"), c.firstIp);
    // An empty label keeps the check box in the field column, directly under First IP Address.
    form->addRow(QString(), c.keepAddresses);
    form->addRow(QStringLiteral("&Subnet Mask Address :"), c.subnetMask);
    form->addRow(QStringLiteral("&Gateway Address :"), c.gateway);
    form->addRow(QStringLiteral("&DNS Server Address :"), c.dns);
    form->addRow(QStringLiteral("Admin's &ID :"), c.adminId);
    form->addRow(QStringLiteral("Admin's &Password :"), c.adminPassword);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.apply);
    buttons->addWidget(c.close);

    // Passing the dialog makes this its top-level layout; the form and button layouts are
    // reparented into it as they are added.
    auto* window = new QVBoxLayout(&dialog);
    window->addLayout(form);
    window->addSpacing(8);
    // Stretch factor 1 gives the table all the extra height when the dialog grows.
    window->addWidget(c.cameraTable, 1);
    window->addWidget(c.summary);
    window->addLayout(buttons);
    // Ownership stays with the dialog; the returned struct only points at its children.
    return c;
}

} // namespace netlark
