// Reading address books exported as vCard by phones and mail programs.
#include "ExchangeData.h"
#include "exchange/VCard.h"

#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace exchange;

namespace {

// A card as lines of "PROPERTY:value" (only what it holds), so a table row states it whole.
QStringList summary(const VCardContact &c)
{
    QStringList s;
    // Empty values are skipped, so a property absent from the card adds no line, and the expected
    // lists name only what the card holds.
    auto add = [&s](const QString &name, const QString &value) {
        if (!value.isEmpty())
            s.append(name + u':' + value);
    };
    add(u"FN"_s, c.formattedName);
    // N is listed only when at least one of its five parts is non-empty. Its empty parts stay as
    // empty slots, giving lines such as "张|三|||".
    const QStringList n{c.familyName, c.givenName, c.additionalNames, c.prefixes, c.suffixes};
    if (!n.join(QString()).isEmpty())
        add(u"N"_s, n.join(u'|'));
    add(u"ORG"_s, c.organization.join(u'|'));
    add(u"TITLE"_s, c.title);
    // Each TEL, EMAIL and ADR shows its value followed by its types in brackets, in the order kept
    // on the contact. The line order comes from this function, not from the order in the card.
    for (const VCardTel &t : c.tels)
        add(u"TEL"_s, t.number + u'[' + t.types.join(u',') + u']');
    for (const VCardEmail &e : c.emails)
        add(u"EMAIL"_s, e.address + u'[' + e.types.join(u',') + u']');
    // The seven address parts are joined in order from post office box to country, keeping empty
    // slots.
    for (const VCardAddress &a : c.addresses)
        add(u"ADR"_s, QStringList{a.poBox, a.extended, a.street, a.locality, a.region, a.postalCode, a.country}.join(u'|')
                          + u'[' + a.types.join(u',') + u']');
    for (const QString &u : c.urls)
        add(u"URL"_s, u);
    add(u"BDAY"_s, c.birthday);
    for (const QString &note : c.notes)
        add(u"NOTE"_s, note);
    return s;
}

// Raw GBK bytes, for cards that carry Chinese without a CHARSET parameter.
QByteArray gbk(const QString &s)
{
    QStringEncoder enc("GBK");
    return enc.encode(s);
}

// Wraps the body lines in BEGIN, VERSION and END with CRLF endings; the body must end with its own
// CRLF.
QByteArray card(const QByteArray &version, const QByteArray &body)
{
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + body + "END:VCARD\r\n";
}

} // namespace

class TstVCard : public QObject
{
    Q_OBJECT

private slots:
    void readsOneCard_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");

        // Type values are upper-cased. A comma list and a repeated TYPE parameter both add to the
        // same list.
        QTest::newRow("3.0 plain, TYPE lists and repeated TYPE")
            << card("3.0", "FN:张三\r\nN:张;三;;;\r\nORG:甲公司;销售部\r\nTITLE:经理\r\n"
                           "TEL;TYPE=work,voice:010-12345678\r\nTEL;TYPE=CELL;TYPE=pref:13800138000\r\n"
                           "EMAIL;TYPE=INTERNET:zs@example.com\r\nBDAY:1980-04-15\r\n"_ba.constData())
            << QStringList{u"FN:张三"_s, u"N:张|三|||"_s, u"ORG:甲公司|销售部"_s, u"TITLE:经理"_s,
                           u"TEL:010-12345678[WORK,VOICE]"_s, u"TEL:13800138000[CELL,PREF]"_s,
                           u"EMAIL:zs@example.com[INTERNET]"_s, u"BDAY:1980-04-15"_s};
        // Version 2.1 lets parameters stand bare, so HOME, CELL, PREF and QUOTED-PRINTABLE appear
        // without a name. The '=' at the end of the address line joins the next line into the same
        // value.
        QTest::newRow("2.1 bare types, GBK quoted-printable with a soft break")
            << card("2.1", "N;CHARSET=GBK;ENCODING=QUOTED-PRINTABLE:=D5=C5;=C8=FD;;;\r\n"
                           "ADR;HOME;CHARSET=GBK;QUOTED-PRINTABLE:;;=B1=B1=BE=A9=\r\n=CA=D0;;;100000;\r\n"
                           "TEL;CELL;PREF:13800138000\r\n")
            << QStringList{u"N:张|三|||"_s, u"TEL:13800138000[CELL,PREF]"_s, u"ADR:||北京市|||100000|[HOME]"_s};
        // Without CHARSET, the bytes of the 2.1 value must still come out as GBK text.
        QTest::newRow("2.1 GBK without CHARSET")
            << card("2.1", "FN:" + gbk(u"李四"_s) + "\r\n") << QStringList{u"FN:李四"_s};
        // Big5 is decoded as named. In the UTF-8 value, the byte after the Ñ sequence cannot form
        // a character and becomes U+FFFD instead of failing the card.
        QTest::newRow("other charsets, a stray byte shown as a replacement character")
            << card("2.1", "FN;CHARSET=Big5;ENCODING=QUOTED-PRINTABLE:=B3=AF=A4=6A=A4=E5\r\n"
                           "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=91=80\r\n")
            << QStringList{u"FN:陳大文"_s, u"ORG:\u00D1\uFFFD"_s};
        // The fold splits the three UTF-8 bytes of one character. Lines have to be joined as bytes
        // before decoding, or the character is lost.
        QTest::newRow("fold splitting a UTF-8 character")
            << card("3.0", "FN:" + u"王"_s.toUtf8().left(2) + "\r\n " + u"王"_s.toUtf8().mid(2) + "五\r\n")
            << QStringList{u"FN:王五"_s};
        // In NOTE the line break falls after a trailing '=', and in FN it falls between the two
        // hex digits of an escape. Both must decode to the same two characters.
        QTest::newRow("fold splitting a quoted-printable escape")
            << card("2.1", "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B=E4=\r\n BA=94\r\n"
                           "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=E7=8E=8B=E4=B\r\n A=94\r\n")
            << QStringList{u"FN:王五"_s, u"NOTE:王五"_s};
        // The RFC 2045 example: the space after a soft break is text.
        QTest::newRow("soft break keeps a leading space")
            << card("2.1", "NOTE;ENCODING=QUOTED-PRINTABLE:Now's the time =\r\n for all folk\r\n")
            << QStringList{u"NOTE:Now's the time  for all folk"_s};
        // Escaped ';' and ',' stay inside the first ORG unit, "\n" becomes a line break and "\\" a
        // single backslash. The escaped colon in URL is unescaped too.
        QTest::newRow("escapes in 3.0")
            << card("3.0", "ORG:A\\; B\\, C;部门\r\nNOTE:一行\\n二行\\\\\r\nURL:http\\://example.com\r\n")
            << QStringList{u"ORG:A; B, C|部门"_s, u"URL:http://example.com"_s, u"NOTE:一行\n二行\\"_s};
        // The item1. group prefix is dropped from TEL, the X-ABLabel in that group adds nothing,
        // and the folded PHOTO data is skipped along with its continuation line.
        QTest::newRow("groups, photos skipped, unknown properties ignored")
            << card("3.0", "item1.TEL;TYPE=HOME,FAX:0571-1234\r\nitem1.X-ABLabel:传真\r\n"
                           "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgAB\r\n AQEASABIAAD\r\nFN:赵六\r\n")
            << QStringList{u"FN:赵六"_s, u"TEL:0571-1234[HOME,FAX]"_s};
        // A 2.1 base64 value continues over unindented lines until a blank line. Those lines must
        // not be read as properties, while the FN after the blank line is.
        QTest::newRow("2.1 base64 photo running until an empty line")
            << card("2.1", "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQ\r\nSkZJRgAB\r\nAQEASABIAAD\r\n\r\nFN:钱七\r\n")
            << QStringList{u"FN:钱七"_s};
        // The tel: prefix is stripped from the URI value, and PREF=1 adds PREF ahead of the TYPE
        // values. The ';' inside the quoted SORT-AS value does not split the parameters.
        QTest::newRow("4.0 tel URI, PREF, quoted parameter with ';'")
            << card("4.0", "FN:孙八\r\nN;SORT-AS=\"sun;ba\":孙;八;;;\r\nTEL;VALUE=uri;PREF=1;TYPE=\"voice,cell\":tel:+86-138-0013-8000\r\n")
            << QStringList{u"FN:孙八"_s, u"N:孙|八|||"_s, u"TEL:+86-138-0013-8000[PREF,VOICE,CELL]"_s};
        // The card nested after AGENT has its own BEGIN and END, and its FN and TEL stay out. The
        // TEL;WORK after its END belongs to the outer card, and only one card results.
        QTest::newRow("a card embedded by AGENT is not merged in")
            << card("2.1", "FN:冯二\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:秘书\r\nTEL:111\r\nEND:VCARD\r\n"
                           "TEL;WORK:222\r\n")
            << QStringList{u"FN:冯二"_s, u"TEL:222[WORK]"_s};
        // Lower-case names, bare LF line ends and a missing END still yield one complete card.
        QTest::newRow("LF line ends, lower-case names, no END")
            << "begin:vcard\nversion:3.0\nfn:周九\ntel;type=cell:139\n"_ba
            << QStringList{u"FN:周九"_s, u"TEL:139[CELL]"_s};
    }
    // Each row must yield exactly one card, compared through summary.
    void readsOneCard()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const QList<VCardContact> cards = readVCards(bytes);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(summary(cards.first()), expected);
    }

    // Only little-endian is tried without a byte order mark.
    void utf16Files_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<bool>("bom");
        QTest::newRow("LE with BOM") << "UTF-16LE"_ba << true;
        QTest::newRow("BE with BOM") << "UTF-16BE"_ba << true;
        QTest::newRow("LE without BOM") << "UTF-16LE"_ba << false;
    }
    void utf16Files()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, bom);
        QStringEncoder enc(encoding.constData());
        // FN carries CHARSET=GBK inside a UTF-16 file, and the name must still read correctly.
        const QString text = (bom ? u"\uFEFF"_s : QString())
            + u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN;CHARSET=GBK:吴十\r\nTEL;TYPE=CELL:13700000000\r\nEND:VCARD\r\n"
              u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:郑一\r\nEND:VCARD\r\n"_s;
        const QList<VCardContact> cards = readVCards(enc.encode(text));
        // Both cards must be found; the second is checked by its name only.
        QCOMPARE(cards.size(), 2);
        QCOMPARE(summary(cards.at(0)), (QStringList{u"FN:吴十"_s, u"TEL:13700000000[CELL]"_s}));
        QCOMPARE(cards.at(1).formattedName, u"郑一"_s);
    }

    // An Android 2.1 export, read from the exchange data folder.
    void androidExport()
    {
        const QList<VCardContact> cards = readVCards(exchangeData(u"android21_qp_multi.vcf"_s));
        QCOMPARE(cards.size(), 6);
        const QString n = u"\u00D1"_s;
        QCOMPARE(summary(cards.at(0)), QStringList{u"EMAIL:john.doe@company.com[PREF]"_s});
        QCOMPARE(summary(cards.at(1)), QStringList{u"EMAIL:jane.doe@company.com[PREF]"_s});
        // Trailing spaces in names are kept: the family name is four "Ñ " pairs and the formatted
        // name is five.
        QCOMPARE(cards.at(2).familyName, (n + u' ').repeated(4));
        QCOMPARE(cards.at(2).formattedName, (n + u' ').repeated(5));
        const QString eleven = QStringList(11, n).join(u' ');
        QCOMPARE(cards.at(3).familyName, eleven);
        QCOMPARE(cards.at(3).formattedName, eleven);
        const QString note = u"Ñ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ Ñ Ñ ÑÑ Ñ Ñ Ñ Ñ "_s;
        // Repeated NOTE properties each become a separate note, in order.
        QCOMPARE(cards.at(3).notes, (QStringList{note, note}));
        QCOMPARE(cards.at(3).tels.size(), 4);
        QCOMPARE(cards.at(3).tels.at(1).number, u"234567"_s);
        // The second phone's only type is HOME.
        QCOMPARE(cards.at(3).tels.at(1).types, QStringList{u"HOME"_s});
        // URLs are kept as written, with or without a scheme.
        QCOMPARE(summary(cards.at(4)),
                 (QStringList{u"FN:"_s + (n + u' ').repeated(4), u"N:Ñ Ñ |Ñ Ñ Ñ |||"_s, u"ORG:"_s + n.repeated(12),
                              u"TEL:123456[CELL,PREF]"_s, u"TEL:123456[WORK]"_s, u"TEL:123456[WORK,FAX]"_s,
                              u"EMAIL:bob@company.com[PREF,WORK]"_s, u"EMAIL:"_s + n.repeated(14) + u"[PREF]"_s,
                              u"URL:www.company.com"_s, u"URL:http://www.company.com"_s}));
        // A long organization comes back as one unit of 44 characters.
        QCOMPARE(cards.at(5).organization, QStringList{n.repeated(44)});
        QCOMPARE(cards.at(5).tels.first().number, u"55556666"_s);
    }

    void aospComplicated()
    {
        const QList<VCardContact> cards = readVCards(exchangeData(u"aosp21_complicated.vcf"_s));
        QCOMPARE(cards.size(), 1);
        // The ';' in "Sales Dept.;Manager" stays inside the second ORG unit, and the two NOTEs
        // stay two entries.
        QCOMPARE(summary(cards.first()),
                 (QStringList{u"FN:Joe Due"_s, u"N:Gump|Forrest|Hoge|Pos|Tao"_s,
                              u"ORG:Gump Shrimp Co.|Sales Dept.;Manager|Fish keeper"_s, u"TITLE:Shrimp Man"_s,
                              u"TEL:(111) 555-1212[WORK,VOICE]"_s, u"TEL:(404) 555-1212[HOME,VOICE]"_s,
                              u"TEL:0311111111[CELL]"_s, u"TEL:0322222222[VIDEO]"_s, u"TEL:0333333333[VOICE]"_s,
                              u"EMAIL:forrestgump@walladalla.com[PREF,INTERNET]"_s, u"EMAIL:cell@example.com[CELL]"_s,
                              u"ADR:||100 Waters Edge|Baytown|LA|30314|United States of America[WORK]"_s,
                              u"ADR:||42 Plantation St.|Baytown|LA|30314|United States of America[HOME]"_s,
                              u"URL:http://www.example.com/"_s, u"BDAY:19800101"_s,
                              u"NOTE:The following note is the example from RFC 2045."_s,
                              u"NOTE:Now's the time for all folk to come to the aid of their country."_s}));
    }

    void gmailGrouped()
    {
        const QList<VCardContact> cards = readVCards(exchangeData(u"gmail30_grouped.vcf"_s));
        QCOMPARE(cards.size(), 1);
        const VCardContact &c = cards.first();
        QCOMPARE(c.formattedName, u"VCard Test"_s);
        QCOMPARE(c.familyName, u"Test"_s);
        QCOMPARE(c.givenName, u"VCard"_s);
        QCOMPARE(c.organization, QStringList{u"TheCompany"_s});
        QCOMPARE(c.title, u"TheJobTitle"_s);
        QCOMPARE(c.birthday, u"1912-06-23"_s);
        QStringList tels;
        // Several phones come back with no types, yet all eleven numbers are kept, in order.
        for (const VCardTel &t : c.tels)
            tels.append(t.number + u'[' + t.types.join(u',') + u']');
        QCOMPARE(tels, (QStringList{u"5555551111[]"_s, u"5555551112[HOME]"_s, u"5555551113[WORK]"_s, u"5555551114[]"_s,
                                    u"5555551115[CELL]"_s, u"5555551116[MAIN]"_s, u"5555551117[HOME,FAX]"_s,
                                    u"5555551118[WORK,FAX]"_s, u"5555551119[]"_s, u"5555551120[PAGER]"_s,
                                    u"5555551121[]"_s}));
        QCOMPARE(c.emails.size(), 5);
        QCOMPARE(c.emails.at(1).types, (QStringList{u"INTERNET"_s, u"HOME"_s}));
        QCOMPARE(c.emails.at(4).address, u"customcategory@example.com"_s);
        QCOMPARE(c.addresses.size(), 5);
        QCOMPARE(c.addresses.at(4).street, u"115 Main St"_s);
        QCOMPARE(c.addresses.at(1).types, QStringList{u"HOME"_s});
        QCOMPARE(c.addresses.at(0).locality, u"NY"_s);
        QCOMPARE(c.addresses.at(0).region, u"New York"_s);
        QCOMPARE(c.addresses.at(0).postalCode, u"10011"_s);
        // The note's line breaks survive as "\n" within a single note.
        QCOMPARE(c.notes, QStringList{u"note line 1\nnote line 2\nCustomField: field value"_s});
        QCOMPARE(c.urls.size(), 6);
        QCOMPARE(c.urls.first(), u"http://www.example1.com"_s);
        QCOMPARE(c.urls.last(), u"http://www.example6.com"_s);
    }

    // A version 4.0 card with Japanese names and organization units.
    void cjkVersion4()
    {
        const QList<VCardContact> cards = readVCards(exchangeData(u"aosp40_cjk_sortas.vcf"_s));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(summary(cards.first()),
                 (QStringList{u"FN:安藤 ロイド"_s, u"N:安藤|ロイド|||"_s, u"ORG:グーグル|検索部門"_s}));
    }
};

// No widgets are needed, so the guiless main suffices.
QTEST_GUILESS_MAIN(TstVCard)
#include "tst_vcard.moc"
