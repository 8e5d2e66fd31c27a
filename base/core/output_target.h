#pragma once

#include <QString>
#include <QStringList>

// Whether a file the user names may be written (a page, a picture, a CSV, a presets export):
// never over the program's own data. In the data folder ($XDG_DATA_HOME/vevuzov) only a new
// file may be written, and none under a name the program keeps there ("record.sqlite" and the
// files beside it, "presets.json" and its lock); symbolic links and ".." are followed first, so
// no other spelling of a path reaches those files.
//
// The reason in one Chinese line, or empty when the file may be written. ownNames are the names
// the program keeps in the folder; a name beginning with one of them is refused too.
QString outputTargetProblem(const QString& path, const QString& dataFolder,
                            const QStringList& ownNames);
