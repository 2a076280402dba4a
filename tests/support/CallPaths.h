#pragma once

#include <QString>
#include <functional>
#include <vector>

class QLineEdit;

// A way the operator puts another call into a call box without typing it: `putFirst` puts the
// first call in as the operator would (by keys, or by the box's menu), `change` puts the other
// one in its place through the box's menu or a drop, and leaves `after` in the box. The first
// call and `after` lie in other countries and zones.
struct CallPath {
    const char* what;
    std::function<void(QLineEdit*)> putFirst;
    std::function<void(QLineEdit*)> change;
    QString after;
};

// Paste, cut and undo from the box's menu, and text dropped on it, each leaving `other` (or,
// dropped in front of `first`, a portable call of `other`'s country) where `first` was.
std::vector<CallPath> callPaths(const QString& first, const QString& other);
