#pragma once

#include <QString>

#include <functional>

// Moving a file to a name of its own without ever replacing another: the rename is atomic and
// refuses a name already taken, so two programs keeping files at the same moment never overwrite
// each other's.

// Moves from onto to, unless to exists. Gives false, the file left where it was, when the name is
// taken or the move fails.
bool moveWithoutReplacing(const QString& from, const QString& to);

// Moves from to base, or to "base-2", "base-3" … when taken (or when taken(name) says so), and
// gives the name it took; empty when the move failed.
QString moveToFreshName(const QString& from, const QString& base,
                        const std::function<bool(const QString&)>& taken = {});
