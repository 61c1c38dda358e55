#pragma once

#include <QByteArray>

/// A program file of the older form, its base64 lines written out by hand: line 2 holds the
/// scrambled password "Hemligt 1" itself instead of a check value. The owner is "Åsa"; the
/// title names track 2; tracks 1 and 2 hold their sample solutions (3 and 2 stars). The file
/// ends right after the numbers of track 10, without a final CR LF.
inline QByteArray olderFormFile()
{
    const char *const lines[] = {
        "w4VzYQ==",     // Åsa
        "SGVtbGlndCAx", // Hemligt 1
        "DUMMY",
        "Nw==",                     // 7
        "MTA0MA==",                 // 1040
        "Mg==",                     // 2
        "NA==",                     // 4
        "MQ==",                     // 1
        "NQ==",                     // 5
        "S3VydmxlayAtIGJhbmEgMg==", // Kurvlek - bana 2
        // Track 1: 0 tries, 0 crashes, 3 stars, "Kör framåt(520)".
        "MA==", "MA==", "Mw==", "S8O2ciBmcmFtw6V0KDUyMCk=", "wqQ=",
        // Track 2: 3 tries, 1 crash, 2 stars, "Kör framåt(505)", "Sväng höger(90)",
        // "Kör framåt(330)".
        "Mw==", "MQ==", "Mg==", "S8O2ciBmcmFtw6V0KDUwNSk=", "U3bDpG5nIGjDtmdlcig5MCk=",
        "S8O2ciBmcmFtw6V0KDMzMCk=", "wqQ=",
        // Tracks 3 to 9: -1, 0, 0 and no lines.
        "LTE=", "MA==", "MA==", "wqQ=", "LTE=", "MA==", "MA==", "wqQ=", "LTE=", "MA==", "MA==",
        "wqQ=", "LTE=", "MA==", "MA==", "wqQ=", "LTE=", "MA==", "MA==", "wqQ=", "LTE=", "MA==",
        "MA==", "wqQ=", "LTE=", "MA==", "MA==", "wqQ=",
        // Track 10: the numbers only.
        "LTE=", "MA==", "MA=="};
    QByteArray file;
    for (const char *line : lines) {
        if (!file.isEmpty())
            file += "\r\n";
        file += line;
    }
    return file;
}
