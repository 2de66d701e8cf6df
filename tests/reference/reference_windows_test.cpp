/*
 * Exercises the address-book, settlement and country windows against a fresh database in each
 * test, driving them with clicks, key presses and focus moves and checking both the widgets and
 * the rows on disk. The scripted dialogs record every message, question and window request and
 * supply the answers, so no test waits on a modal box. The helpers read or change records through
 * a connection of their own, so they see only what was really stored. A peer process started from
 * TABLE_PEER plays another copy of the program that holds a record or stores a change in between.
 */
#include "reference/address_windows.h"
#include "reference/reference_windows.h"
#include "tests/support/database_fixture.h"
#include "tests/support/program_test_main.h"
#include "tests/support/scripted_dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>

using namespace kartella;
using testing::OpenDatabase;

namespace {

// Clicks the named push button with the mouse, so the action runs through the button's signal as
// it does for a user, rather than through the handler called directly.
void click(QWidget& window, const char* button) {
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
}

// Leaves a field the way a user does: the focus moves to another control of the window.
void leave(QWidget& field, QWidget& next) {
    // Focusing the field first makes sure it really has the focus, so the move to the next control
    // always gives it a focus-out, even when it did not have the focus before.
    field.setFocus(Qt::TabFocusReason);
    next.setFocus(Qt::TabFocusReason);
}

// Reads the record whose NEV is the given name through a new connection on the same directory, so
// the values come from disk and not from the window's shared cursor. Returns every field's text in
// the order of def.fields, or an empty list when no record has that name. Callers index by
// position: for partners, position 2 is the country and 5 the address.
QStringList stored(const OpenDatabase& o, const data::TableDef& def, const QString& name) {
    data::Connection c;
    c.setLocation(o.dir.path());
    data::Table t(c, def);
    // The table definition carries the password, and it is set before open.
    t.setPassword(def.password);
    t.open();
    if (!t.locate("NEV", name))
        return {};
    QStringList values;
    for (const data::FieldDef& f : def.fields)
        values << t.fieldAsText(f.name);
    return values;
}

// Stands in for another copy of the program where the peer process cannot (it knows only partners):
// changes one field of the named record through a connection of its own.
void changeElsewhere(const OpenDatabase& o, const data::TableDef& def, const QString& name,
                     const QString& field, const QString& value) {
    // The edit is made on a separate connection, so the windows' cursors learn of it only when
    // they read the record again. This is how the tests make a record stale under a window.
    data::Connection c;
    c.setLocation(o.dir.path());
    data::Table t(c, def);
    t.setPassword(def.password);
    t.open();
    QVERIFY(t.locate("NEV", name));
    t.edit();
    t.setFieldAsText(field, value);
    t.post();
}

// The windows of the address book, found by name as the program's registry finds them.
struct AddressWindows {
    // Declared first because the windows below are initialized from o.db, and members are built in
    // declaration order.
    OpenDatabase& o;
    // The callback captures only this and is called after construction, so find can name windows
    // declared below it.
    TForm10 list{o.db, [this](const QString& n) { return find(n); }};
    TForm3 senders{o.db, [this](const QString& n) { return find(n); }};
    TForm11 add{o.db};
    TForm12 modify{o.db};
    TForm13 remove{o.db};
    TForm4 addSender{o.db};
    TForm5 modifySender{o.db};
    TForm6 removeSender{o.db};
    explicit AddressWindows(OpenDatabase& database) : o(database) {}
    // Only the six edit windows can be found; any other name, the list windows' own included,
    // gives nullptr.
    QWidget* find(const QString& name) {
        for (QWidget* w : std::initializer_list<QWidget*>{&add, &modify, &remove, &addSender, &modifySender,
                                                          &removeSender})
            if (w->objectName() == name)
                return w;
        return nullptr;
    }
};

// Values come in the order name, type, country, postal code, settlement, address. The type is
// skipped when the window has no ComboBox1, as the sender windows have none, so values[1] is
// ignored for them.
void fillPartner(AddressEditWindow& w, const QStringList& values) {
    w.Edit1->setText(values[0]);
    if (w.ComboBox1)
        w.ComboBox1->setEditText(values[1]);
    w.ComboBox2->setEditText(values[2]);
    w.ComboBox3->setEditText(values[3]);
    w.Edit2->setText(values[4]);
    w.Edit3->setText(values[5]);
}

} // namespace

// The scripted dialogs live as long as the test object, and every test reads its messages,
// shownWindows and answers.
class ReferenceWindowsTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;

private slots:
    // Qt Test calls init before each test function, so each one starts with no recorded messages,
    // no queued answers and no whileAsking hook. setDialogs routes the program's dialogs to this
    // object.
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
    }

    // Walks through adding a partner: the add window's country list holds 4 entries and its
    // postal-code list 12, sorted by code. After storing, the new row is the table's current
    // record and every box is empty again, with the type list unselected (index -1). A second
    // store with everything empty still adds a row, so the count is 2, and it shows no message.
    void addStoresAsTypedClearsAndMakesTheRecordCurrent() {
        OpenDatabase o;
        o.addPostalCodes();
        o.addCountries();
        AddressWindows w(o);
        w.list.BitBtn1Click();
        // The list window asks the dialogs to show the add window, and the scripted dialogs only
        // record the name, so the test shows the window itself.
        QCOMPARE(scripted.shownWindows, QStringList({"TForm11"}));
        w.add.show();
        QCOMPARE(w.add.ComboBox2->count(), 4);
        QCOMPARE(w.add.ComboBox3->count(), 12);
        QCOMPARE(w.add.ComboBox3->itemText(0), QString("1011")); // in postal-code order
        fillPartner(w.add, {"Kiss Anna", "Vevő", "Magyarország", "7600", "Pécs", "Fő utca 1."});
        click(w.add, "BitBtn1");
        QCOMPARE(stored(o, data::partnerTable(), "Kiss Anna"),
                 QStringList({"Kiss Anna", "Vevő", "Magyarország", "7600", "Pécs", "Fő utca 1.", ""}));
        QCOMPARE(o.db.tbl_Partner.fieldAsText("NEV"), QString("Kiss Anna"));
        for (QLineEdit* e : {w.add.Edit1, w.add.Edit2, w.add.Edit3})
            QVERIFY(e->text().isEmpty());
        QVERIFY(w.add.ComboBox1->currentText().isEmpty() && w.add.ComboBox1->currentIndex() == -1);
        click(w.add, "BitBtn1"); // every field empty: stored all the same, no message
        QCOMPARE(o.db.tbl_Partner.recordCount(), 2);
        QVERIFY(scripted.messages.isEmpty());
    }

    // The first showing reads the country and postal-code lists in one reading each, without
    // walking the shared cursors record by record: every window that follows a cursor (the
    // settlement window's grid) would redraw once per record.
    void theFirstShowingReadsEachListAtOnce() {
        OpenDatabase o;
        o.addPostalCodes();
        o.addCountries();
        AddressWindows w(o);
        QSignalSpy codeMoves(&o.db.tbl_Irsz, &data::Table::currentChanged);
        QSignalSpy countryMoves(&o.db.tbl_Orsz, &data::Table::currentChanged);
        w.add.show();
        // Reading the lists record by record would move the postal-code cursor once for each of
        // the 12 codes. At most 2 moves here, and 1 for the countries, prove that each list was
        // read at once.
        QVERIFY2(codeMoves.count() <= 2, qPrintable(QString::number(codeMoves.count())));
        QVERIFY2(countryMoves.count() <= 1, qPrintable(QString::number(countryMoves.count())));
        QCOMPARE(w.add.ComboBox3->count(), 12);
        QCOMPARE(w.add.ComboBox2->itemText(3), QString("Szlovákia"));
        QVERIFY(w.add.ComboBox3->currentText().isEmpty() && w.add.ComboBox3->currentIndex() == -1);
        w.add.hide();
    }

    // An unknown code (9999) leaves the settlement box as typed, and a known one (7621) puts its
    // settlement in.
    void thePostalCodeFillsTheSettlementOnlyWhenKnown() {
        OpenDatabase o;
        o.addPostalCodes();
        TForm11 add(o.db);
        add.show();
        // Without an active window, setFocus does not move the focus, and the code box would never
        // lose it.
        QApplication::setActiveWindow(&add);
        add.Edit2->setText("előző");
        add.ComboBox3->setEditText("9999");
        leave(*add.ComboBox3, *add.Edit2);
        QCOMPARE(add.Edit2->text(), QString("előző"));
        add.ComboBox3->setEditText("7621");
        leave(*add.ComboBox3, *add.Edit2);
        QCOMPARE(add.Edit2->text(), QString("Pécs"));
        add.ComboBox3->setEditText("");
        leave(*add.ComboBox3, *add.Edit2); // the empty code is looked up too, and finds nothing
        QCOMPARE(add.Edit2->text(), QString("Pécs"));
        // The lookup must leave the postal-code cursor ordered by its IRSZ index, since the
        // settlement window works with the TELEP index on the same cursor.
        QCOMPARE(o.db.tbl_Irsz.indexName(), QString("IRSZ"));
    }

    void modifyActsOnTheRowSelectedInTheList() {
        OpenDatabase o;
        for (const char* name : {"Első", "Második", "Harmadik"})
            OpenDatabase::add(o.db.tbl_Partner, {"NEV", name, "TIP", "Vevő", "CIM", "régi cím"});
        AddressWindows w(o);
        w.list.show();
        // Selecting a grid row moves the shared partner cursor, so the second record becomes
        // current before the modify button is pressed.
        w.list.DBGrid1->selectRow(1);
        QCOMPARE(o.db.tbl_Partner.fieldAsText("NEV"), QString("Második"));
        w.list.BitBtn2Click();
        QCOMPARE(scripted.shownWindows, QStringList({"TForm12"}));
        w.modify.show();
        QCOMPARE(w.modify.Edit1->text(), QString("Második"));
        QCOMPARE(w.modify.ComboBox1->currentText(), QString("Vevő"));

        w.modify.Edit1->setText("Átírt név");
        // BitBtn2 is the discard button; it reloads the boxes from the record, so the typed name
        // is thrown away.
        click(w.modify, "BitBtn2"); // Elvet: the stored values come back
        QCOMPARE(w.modify.Edit1->text(), QString("Második"));

        w.modify.Edit3->setText("Új utca 5.");
        w.modify.ComboBox1->setEditText("Saját típus");
        // Stores the new address and a type typed freely, not picked from the list. One
        // confirmation message follows, and the country, code and settlement are stored empty
        // because the record had none.
        click(w.modify, "BitBtn1");
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("Adatok módosítása megtörtént !"));
        QCOMPARE(scripted.messages[0].caption, QString("Figyelem:"));
        QCOMPARE(w.modify.Edit3->text(), QString("Új utca 5.")); // read back from the table
        QCOMPARE(stored(o, data::partnerTable(), "Második"),
                 QStringList({"Második", "Saját típus", "", "", "", "Új utca 5.", ""}));
        // The cursor stays on the changed row after storing.
        QCOMPARE(o.db.tbl_Partner.currentRow(), 1);
    }

    // The delete window shows the record read-only. With no scripted answer, the question counts
    // as No and nothing is deleted. After Yes, the following record becomes current, the window
    // closes and the grid stays on row 1.
    void deleteAsksAndOnlyYesDeletes() {
        OpenDatabase o;
        for (const char* name : {"Első", "Második", "Harmadik"})
            OpenDatabase::add(o.db.tbl_Partner, {"NEV", name});
        AddressWindows w(o);
        w.list.show();
        w.list.DBGrid1->selectRow(1);
        w.remove.show();
        QVERIFY(w.remove.Edit1->isReadOnly());
        QCOMPARE(w.remove.ComboBox1->count(), 3);
        click(w.remove, "BitBtn1"); // no answer given: No
        QCOMPARE(scripted.messages.last().text, QString("Biztosan törölhető ?"));
        QCOMPARE(o.db.tbl_Partner.recordCount(), 3);
        QVERIFY(w.remove.isVisible());
        scripted.answer(true);
        click(w.remove, "BitBtn1");
        QCOMPARE(scripted.messages.last().text, QString("Adatrekord törölve !"));
        QCOMPARE(o.db.tbl_Partner.recordCount(), 2);
        QCOMPARE(o.db.tbl_Partner.fieldAsText("NEV"), QString("Harmadik")); // the one that followed
        QVERIFY(!w.remove.isVisible());
        QCOMPARE(w.list.DBGrid1->currentIndex().row(), 1);
        QVERIFY(stored(o, data::partnerTable(), "Második").isEmpty());
    }

    // Both list windows refuse to modify or delete with an empty table, giving one message each
    // and opening no window, so four messages come in the order modify, delete, modify, delete.
    void anEmptyTableIsRefused() {
        OpenDatabase o;
        AddressWindows w(o);
        for (AddressListWindow* list :
             {static_cast<AddressListWindow*>(&w.list), static_cast<AddressListWindow*>(&w.senders)}) {
            list->BitBtn2Click();
            list->BitBtn3Click();
        }
        QCOMPARE(scripted.shownWindows, QStringList());
        QStringList texts;
        for (const auto& m : scripted.messages)
            texts << m.text;
        QCOMPARE(texts, QStringList({"Nincs szerkeszthető adatrekord !", "Nincs törölhető adatrekord !",
                                     "Nincs szerkeszthető adatrekord !", "Nincs törölhető adatrekord !"}));
        // The delete window finds the table emptied meanwhile.
        scripted.answer(true);
        // Called on the delete window directly with Yes queued: the table is empty, so a message
        // says the record cannot be deleted.
        w.removeSender.BitBtn1Click();
        QCOMPARE(scripted.messages.last().text, QString("Nem törölhető !"));
    }

    // Return acts as Tab. From the name it goes to the type box, or to the country box in sender
    // windows, which have no type box. From the address, the last field, it wraps to BitBtn4.
    void enterMovesOnAndWrapsToTheCloseButton() {
        OpenDatabase o;
        AddressWindows w(o);
        for (AddressEditWindow* window :
             {static_cast<AddressEditWindow*>(&w.add), static_cast<AddressEditWindow*>(&w.addSender)}) {
            window->show();
            QApplication::setActiveWindow(window);
            window->Edit1->setFocus();
            QTest::keyClick(window->Edit1, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(),
                     window->ComboBox1 ? static_cast<QWidget*>(window->ComboBox1) : window->ComboBox2);
            window->Edit3->setFocus();
            QTest::keyClick(window->Edit3, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn4"));
            window->hide();
        }
    }

    // Sender windows are built without a type box, and the name field's width of 410 is checked as
    // it stands. The discard button restores the stored settlement. A sender is stored with six
    // values, one fewer than a partner, as there is no type column.
    void sendersHaveNoTypeAndElvetRestores() {
        OpenDatabase o;
        OpenDatabase::add(o.db.tbl_Felado, {"NEV", "Iroda", "TELEP", "Szeged", "IRSZ", "6720"});
        AddressWindows w(o);
        QVERIFY(!w.modifySender.ComboBox1);
        QCOMPARE(w.modifySender.Edit1->width(), 410);
        w.modifySender.show();
        w.modifySender.Edit2->setText("Máshol");
        w.modifySender.BitBtn2Click();
        QCOMPARE(w.modifySender.Edit2->text(), QString("Szeged"));
        w.addSender.show();
        fillPartner(w.addSender, {"Fiók", "", "Ausztria", "1011", "Budapest", "Kossuth tér 1."});
        w.addSender.BitBtn1Click();
        QCOMPARE(stored(o, data::feladoTable(), "Fiók"),
                 QStringList({"Fiók", "Ausztria", "1011", "Budapest", "Kossuth tér 1.", ""}));
    }

    // The peer holds the partner record and answers "held". The edit-conflict handler installed
    // here asks whether to try again. With No, the whole store is abandoned: there is one message,
    // no confirmation, and the typed address stays in the window. Once the peer posts and quits,
    // the stored address is the peer's, which proves the window wrote nothing.
    void aRecordHeldByAnotherCopyAsksAndNoLeavesItAsTheyHaveIt() {
        OpenDatabase o;
        OpenDatabase::add(o.db.tbl_Partner, {"NEV", "Kiss", "CIM", "eredeti"});
        QProcess peer;
        peer.start(TABLE_PEER, {o.dir.path(), "hold", "Kiss"});
        // Waits up to 10 seconds for the peer's first line, so a peer that never starts fails the
        // test instead of hanging it.
        QVERIFY(peer.waitForReadyRead(10000));
        QCOMPARE(peer.readLine().trimmed(), QByteArray("held"));
        o.db.tbl_Partner.setEditConflictHandler([](const data::DatabaseError&) {
            return dialogs().ask(
                "Az adatrekord nem szerkeszthető (másik felhasználó zárolta) ! Megpróbáljuk újra ?",
                "Figyelem:");
        });
        TForm12 modify(o.db);
        modify.show();
        modify.Edit3->setText("az én változatom");
        click(modify, "BitBtn1"); // the click's action is abandoned on No
        QCOMPARE(scripted.messages.size(), 1);
        QVERIFY(scripted.messages[0].text.startsWith("Az adatrekord nem szerkeszthető"));
        QCOMPARE(modify.Edit3->text(), QString("az én változatom")); // nothing else happened
        peer.write("post a másik példány írta\n");
        QVERIFY(peer.waitForReadyRead(10000));
        QCOMPARE(peer.readLine().trimmed(), QByteArray("posted"));
        peer.write("quit\n");
        peer.waitForFinished();
        QCOMPARE(stored(o, data::partnerTable(), "Kiss").value(5), QString("a másik példány írta"));
    }

    // Four rows: partner or sender table, crossed with a Yes or No answer to the overwrite
    // question.
    void aChangeStoredMeanwhileByAnotherCopyIsNeverSilentlyLost_data() {
        QTest::addColumn<bool>("senders");
        QTest::addColumn<bool>("overwrite"); // the clerk's answer to the question
        QTest::newRow("partner, Yes stores the window's values") << false << true;
        QTest::newRow("partner, No keeps the other copy's change") << false << false;
        QTest::newRow("sender, Yes stores the window's values") << true << true;
        QTest::newRow("sender, No keeps the other copy's change") << true << false;
    }

    // The other copy stores a new address after the window has read the record. On the next store,
    // the window must notice this and ask, whatever the answer. Yes writes the window's values,
    // including its older address. No stores nothing and reloads the window. A second store then
    // goes through without a question.
    void aChangeStoredMeanwhileByAnotherCopyIsNeverSilentlyLost() {
        QFETCH(bool, senders);
        QFETCH(bool, overwrite);
        OpenDatabase o;
        data::Table& table = senders ? o.db.tbl_Felado : o.db.tbl_Partner;
        const data::TableDef def = senders ? data::feladoTable() : data::partnerTable();
        OpenDatabase::add(table, {"NEV", "Kiss", "TELEP", "Pécs", "CIM", "eredeti"});
        AddressWindows w(o);
        AddressEditWindow& modify = senders ? static_cast<AddressEditWindow&>(w.modifySender) : w.modify;
        modify.show();

        // After this window has shown the record, another copy changes the address and stores it.
        if (senders) {
            changeElsewhere(o, def, "Kiss", "CIM", "a peer írta");
        } else {
            QProcess peer;
            peer.start(TABLE_PEER, {o.dir.path(), "edit", "Kiss"});
            QVERIFY(peer.waitForFinished(10000));
            QCOMPARE(peer.readAllStandardOutput().trimmed(), QByteArray("edited"));
        }
        // Looks a field up by name in the definition and returns its stored text. An unknown name
        // gives a text that no expected value matches, so a misspelt field makes the test fail.
        auto storedField = [&](const QString& field) {
            for (int i = 0; i < def.fields.size(); ++i)
                if (def.fields[i].name == field)
                    return stored(o, def, "Kiss").value(i);
            return QStringLiteral("no such field");
        };
        QCOMPARE(storedField("CIM"), QString("a peer írta"));

        // This clerk changes the settlement and stores.
        modify.Edit2->setText("Szeged");
        scripted.answer(overwrite);
        click(modify, "BitBtn1");
        QVERIFY(!scripted.messages.isEmpty());
        QCOMPARE(scripted.messages[0].kind, QString("ask"));
        QCOMPARE(scripted.messages[0].text,
                 QString("Az adatrekordot időközben egy másik felhasználó módosította ! "
                         "Felülírjuk a megadott adatokkal ?"));
        QCOMPARE(scripted.messages[0].caption, QString("Figyelem:"));
        // The table is back in Browse state after either answer, so no pending edit is left
        // holding the record.
        QCOMPARE(table.state(), data::Table::State::Browse);
        if (overwrite) {
            QCOMPARE(scripted.messages.size(), 2);
            QCOMPARE(scripted.messages[1].text, QString("Adatok módosítása megtörtént !"));
            QCOMPARE(storedField("TELEP"), QString("Szeged"));
            QCOMPARE(storedField("CIM"), QString("eredeti"));
            return;
        }
        // No: nothing is stored and the window shows the record as the other copy left it.
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(storedField("TELEP"), QString("Pécs"));
        QCOMPARE(storedField("CIM"), QString("a peer írta"));
        QCOMPARE(modify.Edit2->text(), QString("Pécs"));
        QCOMPARE(modify.Edit3->text(), QString("a peer írta"));
        // The peer's second edit can only finish if the window released its record lock after the
        // No.
        if (!senders) { // the lock is released: another copy edits (the same address) without a prompt
            QProcess peer;
            peer.start(TABLE_PEER, {o.dir.path(), "edit", "Kiss", "n"});
            QVERIFY(peer.waitForFinished(10000));
            QCOMPARE(peer.readAllStandardOutput().trimmed(), QByteArray("edited"));
        }
        // The window now shows what is stored: the settlement goes in beside the other copy's address.
        modify.Edit2->setText("Szeged");
        click(modify, "BitBtn1");
        QCOMPARE(scripted.messages.size(), 2);
        QCOMPARE(scripted.messages[1].text, QString("Adatok módosítása megtörtént !"));
        QCOMPARE(storedField("TELEP"), QString("Szeged"));
        QCOMPARE(storedField("CIM"), QString("a peer írta"));
    }

    // The delete window deletes what is stored now: it reads the record again before it asks and
    // again before it deletes, and a record changed or deleted by another copy is never deleted
    // unseen nor reported as deleted.
    void theDeleteWindowActsOnTheRecordAsStoredNow_data() {
        QTest::addColumn<QString>("elsewhere"); // what another copy does
        QTest::addColumn<bool>("whileAsking");  // while the question is on screen, or before it
        QTest::newRow("changed before the question") << "change" << false;
        QTest::newRow("changed while asking") << "change" << true;
        QTest::newRow("deleted before the question") << "delete" << false;
        QTest::newRow("deleted while asking") << "delete" << true;
    }
    // Two partners are stored, and the other copy changes or deletes the first one, either before
    // the delete question or while it is on screen. Deleted at either time: the window reports it
    // and closes, and nothing is deleted twice. Changed before: the window reread it, so the clerk
    // saw the new address and the delete goes through. Changed while asking: a reread before
    // deleting finds the change, deletes nothing, stays open and shows the new address.
    void theDeleteWindowActsOnTheRecordAsStoredNow() {
        QFETCH(QString, elsewhere);
        QFETCH(bool, whileAsking);
        OpenDatabase o;
        OpenDatabase::add(o.db.tbl_Partner, {"NEV", "Kiss", "CIM", "eredeti"});
        OpenDatabase::add(o.db.tbl_Partner, {"NEV", "Nagy", "CIM", "marad"});
        AddressWindows w(o);
        w.list.show();
        w.list.DBGrid1->selectRow(0);
        w.remove.show();
        QCOMPARE(w.remove.Edit3->text(), QString("eredeti"));
        // Reuses changeElsewhere for a change; for a delete it opens its own connection and
        // removes the record, so the window's cursor still holds the old row.
        const auto otherCopy = [&] {
            if (elsewhere == "change") {
                changeElsewhere(o, data::partnerTable(), "Kiss", "CIM", "új cím");
                return;
            }
            data::Connection c;
            c.setLocation(o.dir.path());
            data::Table t(c, data::partnerTable());
            t.setPassword(data::partnerTable().password);
            t.open();
            QVERIFY(t.locate("NEV", "Kiss"));
            t.remove();
        };
        QString shownWhileAsked;
        // Runs while the question is on screen. It captures what the window shows at that moment
        // and, for the while-asking rows, lets the other copy act before the answer is returned.
        scripted.whileAsking = [&](const ScriptedDialogs::Message&) {
            shownWhileAsked = w.remove.Edit3->text();
            if (whileAsking)
                otherCopy();
        };
        if (!whileAsking)
            otherCopy();
        scripted.answer(true);
        click(w.remove, "BitBtn1");

        QStringList texts;
        for (const auto& m : scripted.messages)
            texts << m.text;
        const QString deletedMeanwhile = "Az adatrekordot időközben egy másik felhasználó törölte !";
        if (elsewhere == "delete") {
            QCOMPARE(texts, whileAsking ? QStringList({"Biztosan törölhető ?", deletedMeanwhile})
                                        : QStringList({deletedMeanwhile}));
            QVERIFY(!w.remove.isVisible());
        } else if (!whileAsking) { // the clerk saw the stored address when answering, and it went
            QCOMPARE(shownWhileAsked, QString("új cím"));
            QCOMPARE(texts, QStringList({"Biztosan törölhető ?", "Adatrekord törölve !"}));
        } else { // changed after the answer: nothing deleted, the change shown
            QCOMPARE(shownWhileAsked, QString("eredeti"));
            QCOMPARE(texts, QStringList({"Biztosan törölhető ?",
                                         "Az adatrekordot időközben egy másik felhasználó módosította ! "
                                         "Ellenőrizze az adatokat, és ha kell, törölje újra !"}));
            QVERIFY(w.remove.isVisible());
            QCOMPARE(w.remove.Edit3->text(), QString("új cím"));
            QCOMPARE(stored(o, data::partnerTable(), "Kiss").value(5), QString("új cím"));
        }
        // The second partner is never touched. Afterwards only the while-asking change leaves both
        // names in the table.
        QCOMPARE(stored(o, data::partnerTable(), "Nagy").value(5), QString("marad"));
        QCOMPARE(o.db.tbl_Partner.fieldValues("NEV"), elsewhere == "change" && whileAsking
                                                          ? QStringList({"Kiss", "Nagy"})
                                                          : QStringList({"Nagy"}));
    }

    // Another program holds the address book locked while the clerk stores a partner: one
    // message for the one failed action, and the list keeps showing its rows meanwhile.
    void aStoreUnderALockedFileGivesOneMessageAndTheListKeepsItsRows() {
        // The partner table is closed and reopened after the 100 ms busy timeout is set, so it
        // opens again with that timeout in place. An exclusive transaction on the file from a raw
        // SQLite connection then blocks the store. The grid must keep its three rows, exactly one
        // error message must appear, and the typed name must survive. After ROLLBACK, the same
        // click stores the partner with no further message.
        OpenDatabase o;
        o.db.tbl_Partner.close();
        o.db.TdbDatabase1.setBusyTimeout(100);
        o.db.tbl_Partner.open();
        for (const char* name : {"Kiss", "Nagy", "Tóth"})
            OpenDatabase::add(o.db.tbl_Partner, {"NEV", name});
        AddressWindows w(o);
        w.list.show();
        QAbstractItemModel* grid = w.list.DBGrid1->model();
        QCOMPARE(grid->data(grid->index(0, 0)).toString(), QString("Kiss"));

        sqlite3* locker = nullptr;
        QCOMPARE(sqlite3_open(QDir(o.dir.path()).filePath("Partner.db").toUtf8().constData(), &locker),
                 SQLITE_OK);
        // BEGIN EXCLUSIVE keeps other connections from reading or writing the file until ROLLBACK.
        QCOMPARE(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        w.add.show();
        w.add.Edit1->setText("Új partner");
        click(w.add, "BitBtn1");
        // Reading every row as painting does must not add messages of its own under the lock; the
        // count below has to stay at one.
        for (int row = 0; row < grid->rowCount(); ++row) // as the grid paints its rows
            grid->data(grid->index(row, 0));
        // QTRY_COMPARE waits, because the message may only come after the busy wait ends.
        QTRY_COMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].kind, QString("error"));
        QVERIFY2(
            scripted.messages[0].text.startsWith("Az adatbázist egy másik felhasználó használja (Partner "
                                                 "tábla"),
            qPrintable(scripted.messages[0].text));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->data(grid->index(0, 0)).toString(), QString("Kiss"));
        QCOMPARE(w.add.Edit1->text(), QString("Új partner")); // nothing typed is lost

        QCOMPARE(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(locker);
        click(w.add, "BitBtn1"); // stored once the other program lets go
        QCOMPARE(scripted.messages.size(), 1);
        QTRY_COMPARE(grid->data(grid->index(3, 0)).toString(), QString("Új partner"));
    }

    // Typing takes at most 25 characters of a country; a longer country picked from the list or
    // stored earlier stays whole, also when the record is changed and stored again.
    void theCountryTakesTwentyFiveTypedCharactersAndLongerNamesWhole() {
        // The country box takes at most 25 typed characters, so 30 typed x's leave 25. The
        // 51-character country picked from the list is shown whole, and it may be shortened to 50.
        // Typing cannot lengthen it, because 50 is already past the limit.
        OpenDatabase o;
        const QString longCountry = "Nagy-Britannia és Észak-Írország Egyesült Királysága"; // 51
        OpenDatabase::add(o.db.tbl_Orsz, {"JEL", "GB", "MEGNEV", longCountry, "KOD", "826"});
        OpenDatabase::add(o.db.tbl_Partner, {"NEV", "Kiss", "ORSZ", longCountry});
        AddressWindows w(o);
        for (AddressEditWindow* window :
             {static_cast<AddressEditWindow*>(&w.add), static_cast<AddressEditWindow*>(&w.addSender)}) {
            window->show();
            QApplication::setActiveWindow(window);
            window->ComboBox2->setFocus();
            QTest::keyClicks(window->ComboBox2, QString("x").repeated(30));
            QCOMPARE(window->ComboBox2->currentText(), QString("x").repeated(25));
            window->ComboBox2->setCurrentIndex(0);
            QCOMPARE(window->ComboBox2->currentText(), longCountry);
            QTest::keyClick(window->ComboBox2, Qt::Key_Backspace); // may be shortened
            QCOMPARE(window->ComboBox2->currentText(), longCountry.chopped(1));
            QTest::keyClicks(window->ComboBox2, "y"); // but not typed longer
            QCOMPARE(window->ComboBox2->currentText(), longCountry.chopped(1));
            window->hide();
        }
        // The modify window shows the stored long country whole, and a store changing only the
        // address writes it back uncut at position 2.
        w.list.show();
        w.modify.show();
        QCOMPARE(w.modify.ComboBox2->currentText(), longCountry);
        w.modify.Edit3->setText("Fő utca 1.");
        click(w.modify, "BitBtn1");
        QCOMPARE(stored(o, data::partnerTable(), "Kiss").value(2), longCountry);
    }

    // The settlement window orders the postal-code cursor by TELEP, and each keystroke moves to
    // the first settlement at or after the box's text. "Bu" lands on Budaörs, "Budap" on Budapest,
    // and "Budapx" passes every name beginning "Budap" and lands on Debrecen. The grid row follows
    // the cursor.
    void theSettlementSearchMovesToTheFirstNameAtOrAfterTheText() {
        OpenDatabase o;
        o.addPostalCodes();
        TForm9 window(o.db);
        window.show();
        QCOMPARE(o.db.tbl_Irsz.indexName(), QString("TELEP"));
        QTest::keyClicks(window.Edit1, "Bu");
        QCOMPARE(o.db.tbl_Irsz.fieldAsText("TELEP"), QString("Budaörs")); // ö sorts before p
        QTest::keyClicks(window.Edit1, "dap");
        QCOMPARE(o.db.tbl_Irsz.fieldAsText("TELEP"), QString("Budapest"));
        QCOMPARE(window.DBGrid1->currentIndex().row(), o.db.tbl_Irsz.currentRow());
        QTest::keyClicks(window.Edit1, "x");
        QCOMPARE(o.db.tbl_Irsz.fieldAsText("TELEP"), QString("Debrecen"));
        window.hide();
        window.show(); // the box is emptied on every showing, which moves to the first settlement
        QVERIFY(window.Edit1->text().isEmpty());
        QCOMPARE(o.db.tbl_Irsz.fieldAsText("TELEP"), QString("Bábolna"));
        QVERIFY(scripted.messages.isEmpty());
    }

    void gridColumnsFitWithoutAHorizontalScrollBar_data() {
        QTest::addColumn<bool>("settlements");
        QTest::newRow("countries") << false;
        QTest::newRow("settlements") << true;
    }
    // The test adds 40 rows so the vertical scroll bar appears. For i = 7, n is "1007": a
    // settlement gets code 1007, and a country gets JEL "07" and KOD "007". Even with the vertical
    // bar taking width, the columns must fit, leaving a horizontal range of 0.
    void gridColumnsFitWithoutAHorizontalScrollBar() {
        QFETCH(bool, settlements);
        OpenDatabase o;
        // More rows than the grid shows, so that its vertical scroll bar takes its share of the width.
        for (int i = 0; i < 40; ++i) {
            const QString n = QString::number(1000 + i);
            if (settlements)
                o.add(o.db.tbl_Irsz, {"IRSZ", n, "TELEP", "Település " + n});
            else
                o.add(o.db.tbl_Orsz, {"JEL", n.right(2), "MEGNEV", "Ország " + n, "KOD", n.right(3)});
        }
        std::unique_ptr<ReferenceTableWindow> window;
        if (settlements)
            window = std::make_unique<TForm9>(o.db);
        else
            window = std::make_unique<TForm8>(o.db);
        window->show();
        // Column widths and scroll bars are settled only once the window is exposed, and
        // QTRY_VERIFY waits until the vertical bar appears.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->DBGrid1->verticalScrollBar()->isVisible());
        QCOMPARE(window->DBGrid1->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!window->DBGrid1->horizontalScrollBar()->isVisible());
    }

    // After "n" the country search lands on its first match. With the country table closed under
    // the window, the next edit of the search box makes the search fail, and exactly one error
    // message with its own caption must result.
    void theCountrySearchReportsADatabaseError() {
        OpenDatabase o;
        o.addCountries();
        TForm8 window(o.db);
        window.show();
        QTest::keyClicks(window.Edit1, "n");
        QCOMPARE(o.db.tbl_Orsz.fieldAsText("MEGNEV"), QString("Németország"));
        o.db.tbl_Orsz.close();
        // insert changes the text as typing does, which starts a new search.
        window.Edit1->insert("é");
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("Hiba történt !!!"));
        QCOMPARE(scripted.messages[0].caption, QString("Ország keresés:"));
    }
};

// Builds the test executable's main function for this test class.
KARTELLA_PROGRAM_TEST_MAIN(ReferenceWindowsTest)
#include "reference_windows_test.moc"
