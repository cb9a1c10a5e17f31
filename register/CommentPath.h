#pragma once

#include <QString>

#include <optional>

// The comments file's path for a data file: the data path up to and including
// a "." among its last five characters, followed by ext; the whole data path,
// ".", then ext when there is no such dot. No path for a data path of fewer
// than five characters.
std::optional<QString> CommentPathFor(const QString& dataPath, const QString& ext);

// Linux file names compare with regard to case, the register's names do not:
// when path does not exist but exactly one file in the same directory differs
// from it only in the case of its name, that file's path; otherwise path
// itself. Data files and comments files are both found by this rule.
QString ExistingCaseVariant(const QString& path);

// The comments path of the register at dataPath, as every open finds it: by
// CommentPathFor, beside the file that dataPath names after links are
// followed, which is where Save As puts a copy's comments; beside the link
// itself only where a comments file is found there and none beside its
// target.
std::optional<QString> RegisterCommentPath(const QString& dataPath, const QString& ext);
