#include "ui/form_fields.h"

#include "protocol/change_request_fields.h"
#include "ui/ip_address_field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace netlark {

namespace {

// Sizes in pixels, about what the classic dialog-unit layout gave.
constexpr int ADMIN_FIELD_WIDTH = 110;
constexpr int ADDRESS_FIELD_WIDTH = 190;
constexpr int ADMIN_TEXT_MARGIN = 10;

} // namespace

QLineEdit* createAdminTextField(const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setMaxLength(static_cast<int>(ADMIN_TEXT_WIDTH));
    // Printable ASCII only, so every character typed is one byte of the request.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), field));
    field->setTextMargins(ADMIN_TEXT_MARGIN, 0, ADMIN_TEXT_MARGIN, 0);
    field->setFixedWidth(ADMIN_FIELD_WIDTH);
    return field;
}

IpAddressField* createAddressField(const QString& objectName, const QString& name,
                                   QWidget* parent) {
    auto* field = new IpAddressField(name, parent);
    field->setObjectName(objectName);
    field->setFixedWidth(ADDRESS_FIELD_WIDTH);
    return field;
}

void showAddress(IpAddressField& field, const std::optional<Ipv4Address>& address) {
    if (address) {
        field.set(*address);
    } else {
        field.clear();
    }
}

} // namespace netlark
