#pragma once
#include "ReplacingFile.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>

// Every file the program writes is first written in full beside its target and then renamed
// over it, so that a failed or interrupted write leaves the earlier file exactly as it was
// and never a half-written one under the target's name (see ReplacingFile).

// Writes through `write` into a temporary file beside `path` and renames it into place when
// `write` answers true and every byte reached the disk. On failure `error` (when given) gets
// the reason if the system named one.
bool WriteFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr,
                        ReplacingFile::Durability durability = ReplacingFile::Durability::Synced);
bool WriteFileReplacing(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                        ReplacingFile::Durability durability = ReplacingFile::Durability::Synced);
// The same for file `name` of a batch's folder, synced with the batch.
bool WriteFileReplacing(const BatchSync& batch, const QString& name, QByteArrayView bytes, QString* error = nullptr);
