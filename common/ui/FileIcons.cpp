/*
 * Gives file dialogs and folder views icons and type names from what an entry is (drive, folder or
 * file) alone, so no file is opened to read its type; all callers share one static provider.
 */
#include "ui/FileIcons.h"

#include <QGuiApplication>

QIcon FileIconsByName::icon(IconType type) const {
    return QFileIconProvider::icon(type);
}

QIcon FileIconsByName::icon(const QFileInfo& info) const {
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString FileIconsByName::type(const QFileInfo& info) const {
    // Folders, drives and links are told apart by their entries alone.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    // Every regular file gets this one type name, looked up under Qt's own provider context so
    // that its existing translation of "File" is used.
    return QGuiApplication::translate("QAbstractFileIconProvider", "File");
}

FileIconsByName* FileIconsByName::instance() {
    static FileIconsByName provider;
    return &provider;
}
