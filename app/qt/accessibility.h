#pragma once

class QObject;
class QAccessibleInterface;
class QString;

// What screen readers are told beyond Qt's defaults: the calculator window
// is a window named by its title (not an anonymous pane), and the
// instructions box is text that can be read but not changed.
namespace accessibility {

QAccessibleInterface *factory(const QString &className, QObject *object);

} // namespace accessibility
