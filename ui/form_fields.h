#pragma once

#include "protocol/addresses.h"

#include <optional>

class QLineEdit;
class QString;
class QWidget;

namespace netlark {

class IpAddressField;

/// A field for an admin ID or password as a camera takes it: at most ten
/// characters of printable ASCII.
QLineEdit* createAdminTextField(const QString& objectName, QWidget* parent);

/// An address field; `name` names it for screen readers.
IpAddressField* createAddressField(const QString& objectName, const QString& name, QWidget* parent);

/// Shows `address` in `field`; none blanks it.
void showAddress(IpAddressField& field, const std::optional<Ipv4Address>& address);

} // namespace netlark
