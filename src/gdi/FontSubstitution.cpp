/*
 * Registers each Windows Song face name in the list as a Qt substitution for the face that
 * SongFaceFamily returns.
 */
#include "FontSubstitution.h"

#include <QFont>
#include <QString>

const char* SongFaceFamily() { return "AR PL UMing CN"; }

void InstallFontSubstitutions()
{
    const QString song = QString::fromLatin1(SongFaceFamily());
    for (const QString& face :
         {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"), QStringLiteral("NSimSun")})
        QFont::insertSubstitution(face, song);
}
