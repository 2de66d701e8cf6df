#include "reference/import_window.h"

#include "data/database.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/wait_cursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kartella {

namespace {

const QString attention = QStringLiteral("Figyelem:");
constexpr int previewRows = 20;
// The problem list shows this many rows at most; the saved file holds every rejected row.
constexpr int listedProblems = 2000;

data::Table& tableOf(data::Database& db, AddressBook book) {
    return book == AddressBook::Partners ? db.tbl_Partner : db.tbl_Felado;
}

QString fileDescription() {
    return QStringLiteral("CSV-fájl (*.csv *.txt)");
}

// Writes the bytes to the file whole or not at all; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void cannotWrite(const QString& path) {
    dialogs().notice(QStringLiteral("A fájl nem írható: %1 !").arg(QDir::toNativeSeparators(path)),
                     attention);
}

// A file dialog of the program's own kind, shown through the dialog seam; the chosen file, or ""
// when the user cancelled.
QString chooseFile(QWidget* parent, const char* name, const QString& caption, QFileDialog::AcceptMode mode,
                   const QString& proposal = {}) {
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(QLatin1String(name));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters({fileDescription(), QStringLiteral("Minden fájl (*)")});
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (!proposal.isEmpty())
        dialog.selectFile(proposal);
    dialogs().showModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QPushButton* plainButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false); // Enter in a list never starts the import
    return button;
}

} // namespace

ImportWindow::ImportWindow(data::Database& database, AddressBook book, QWidget* parent)
    : FormWindow(QLatin1String(kObjectName),
                 book == AddressBook::Partners ? QStringLiteral("Partner adatok importálása:")
                                               : QStringLiteral("Feladó adatok importálása:"),
                 {900, 640}, Border::Sizeable, parent),
      m_db(database), m_table(tableOf(database, book)) {
    auto* layout = new QVBoxLayout(this);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Kódolás:"), this));
    encodingBox = new QComboBox(this);
    encodingBox->setObjectName("encodingBox");
    for (csv::Encoding e : csv::encodings())
        encodingBox->addItem(csv::encodingName(e), int(e));
    options->addWidget(encodingBox);
    options->addSpacing(12);
    options->addWidget(new QLabel(QStringLiteral("Elválasztó:"), this));
    separatorBox = new QComboBox(this);
    separatorBox->setObjectName("separatorBox");
    for (QChar s : csv::separators())
        separatorBox->addItem(csv::separatorName(s), QString(s));
    options->addWidget(separatorBox);
    options->addSpacing(12);
    headerBox = new QCheckBox(QStringLiteral("Az első sor az oszlopok neve"), this);
    headerBox->setObjectName("headerBox");
    options->addWidget(headerBox);
    options->addStretch();
    layout->addLayout(options);

    layout->addWidget(new QLabel(QStringLiteral("Az első sorok; a legfelső sorban válassza ki, melyik "
                                                "oszlop melyik adatot tartalmazza:"),
                                 this));
    preview = new QTableWidget(this);
    preview->setObjectName("preview");
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(preview, 3);

    correctBox = new QCheckBox(QStringLiteral("Az irányítószámtól eltérő település javítása az "
                                              "irányítószám-tábla szerint"),
                               this);
    correctBox->setObjectName("correctBox");
    layout->addWidget(correctBox);

    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName("summaryLabel");
    QFont bold = summaryLabel->font();
    bold.setBold(true);
    summaryLabel->setFont(bold);
    layout->addWidget(summaryLabel);

    problems = new QTableWidget(this);
    problems->setObjectName("problems");
    problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    problems->setSelectionBehavior(QAbstractItemView::SelectRows);
    problems->verticalHeader()->hide();
    layout->addWidget(problems, 4);

    auto* progressRow = new QHBoxLayout;
    progressBar = new QProgressBar(this);
    progressBar->setObjectName("progressBar");
    cancelButton = plainButton(QStringLiteral("Megszakítás"), this);
    cancelButton->setObjectName("cancelButton");
    progressRow->addWidget(progressBar, 1);
    progressRow->addWidget(cancelButton);
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    importButton = plainButton(QStringLiteral("Importálás"), this);
    importButton->setObjectName("importButton");
    saveRejectedButton = plainButton(QStringLiteral("Elutasított sorok mentése..."), this);
    saveRejectedButton->setObjectName("saveRejectedButton");
    closeButton = plainButton(QStringLiteral("Befejezés"), this);
    closeButton->setObjectName("closeButton");
    buttons->addWidget(importButton);
    buttons->addWidget(saveRejectedButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    setStoring(false);

    const auto guardedSlot = [this](auto handler) {
        return [this, handler] {
            if (!m_updating)
                guarded([this, handler] { (this->*handler)(); });
        };
    };
    connect(encodingBox, &QComboBox::currentIndexChanged, this, guardedSlot(&ImportWindow::parse));
    connect(separatorBox, &QComboBox::currentIndexChanged, this, guardedSlot(&ImportWindow::parse));
    connect(headerBox, &QCheckBox::toggled, this, guardedSlot(&ImportWindow::fillPreview));
    connect(correctBox, &QCheckBox::toggled, this, guardedSlot(&ImportWindow::runCheck));
    connectGuarded(importButton, &QPushButton::clicked, this, &ImportWindow::importClick);
    connectGuarded(saveRejectedButton, &QPushButton::clicked, this, &ImportWindow::saveRejected);
    connectGuarded(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connectGuarded(cancelButton, &QPushButton::clicked, this, &ImportWindow::cancelClick);
}

bool ImportWindow::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().notice(QStringLiteral("A fájl nem olvasható: %1 !").arg(QDir::toNativeSeparators(path)),
                         attention);
        return false;
    }
    WaitCursor wait;
    m_bytes = file.readAll();
    // The table as it is now, other copies' additions included, and the postal codes.
    m_table.refresh();
    m_postalCodes = addresses::PostalCodes::read(m_db.tbl_Irsz);
    const csv::Encoding encoding = csv::detectEncoding(m_bytes);
    const QChar separator = csv::detectSeparator(
        csv::decode(m_bytes.first(std::min<qsizetype>(m_bytes.size(), 65536)), encoding));
    m_updating = true;
    encodingBox->setCurrentIndex(encodingBox->findData(int(encoding)));
    separatorBox->setCurrentIndex(separatorBox->findData(QString(separator)));
    m_updating = false;
    setWindowFilePath(path);
    parse();
    return true;
}

void ImportWindow::parse() {
    WaitCursor wait;
    const auto encoding = csv::Encoding(encodingBox->currentData().toInt());
    const QChar separator = separatorBox->currentData().toString().at(0);
    m_records = csv::parse(csv::decode(m_bytes, encoding), separator);
    // A header row names the columns; without one the clerk assigns them.
    const QStringList fromHeader =
        m_records.isEmpty() ? QStringList()
                            : addresses::fieldsFromHeader(m_records.first().fields, m_table.definition());
    const bool header =
        std::any_of(fromHeader.begin(), fromHeader.end(), [](const QString& f) { return !f.isEmpty(); });
    m_columns = header ? fromHeader : QStringList();
    m_updating = true;
    headerBox->setChecked(header);
    m_updating = false;
    fillPreview();
}

QComboBox* ImportWindow::columnBox(int column) const {
    return qobject_cast<QComboBox*>(preview->cellWidget(0, column));
}

void ImportWindow::fillPreview() {
    qsizetype columns = 0;
    for (const csv::Record& r : m_records)
        columns = std::max(columns, r.fields.size());
    while (m_columns.size() < columns)
        m_columns << QString();
    const bool header = headerBox->isChecked();
    const qsizetype from = header ? 1 : 0;
    const qsizetype shown = std::min<qsizetype>(previewRows, std::max<qsizetype>(0, m_records.size() - from));

    m_updating = true;
    preview->clear();
    preview->setColumnCount(int(columns));
    preview->setRowCount(int(shown + 1));
    QStringList headings, lines{QStringLiteral("Mező")};
    for (int c = 0; c < columns; ++c) {
        const QString name = header ? m_records.first().fields.value(c) : QString();
        headings << (name.isEmpty() ? QStringLiteral("%1. oszlop").arg(c + 1) : name);
        auto* box = new QComboBox(preview);
        box->setObjectName(QStringLiteral("column%1").arg(c + 1));
        box->addItem(QStringLiteral("(kihagyva)"), QString());
        for (const QString& field : addresses::fileFields(m_table.definition()))
            box->addItem(addresses::fieldHeading(field), field);
        box->setCurrentIndex(std::max(0, box->findData(m_columns[c])));
        connect(box, &QComboBox::currentIndexChanged, this, [this, c] {
            if (!m_updating)
                guarded([this, c] { columnChosen(c); });
        });
        preview->setCellWidget(0, c, box);
    }
    for (qsizetype r = 0; r < shown; ++r) {
        const csv::Record& record = m_records[from + r];
        lines << QString::number(record.line);
        for (int c = 0; c < record.fields.size(); ++c)
            preview->setItem(int(r + 1), c, new QTableWidgetItem(record.fields[c]));
    }
    preview->setHorizontalHeaderLabels(headings);
    preview->setVerticalHeaderLabels(lines);
    preview->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c)
        preview->setColumnWidth(c, std::clamp(preview->columnWidth(c), 110, 260));
    m_updating = false;
    runCheck();
}

void ImportWindow::columnChosen(int column) {
    const QString field = columnBox(column)->currentData().toString();
    m_columns[column] = field;
    // A field comes from one column: the column that had it gives it up.
    m_updating = true;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (c != column && !field.isEmpty() && m_columns[c] == field) {
            m_columns[c].clear();
            columnBox(c)->setCurrentIndex(0);
        }
    }
    m_updating = false;
    runCheck();
}

void ImportWindow::runCheck() {
    WaitCursor wait;
    addresses::ImportSettings settings;
    settings.headerRow = headerBox->isChecked();
    settings.columns = m_columns;
    settings.correctSettlements = correctBox->isChecked();
    m_check = addresses::checkImport(m_records, settings, m_table.definition(), m_postalCodes,
                                     addresses::records(m_table));

    QString summary = m_check.summary();
    if (m_check.noted > 0)
        summary += QStringLiteral("\n%1 importálható sor irányítószámáról vagy településéről lent megjegyzés "
                                  "áll.")
                       .arg(m_check.noted);
    const int listed = m_check.faulty + m_check.repeated + m_check.noted;
    if (listed > listedProblems)
        summary +=
            QStringLiteral(
                "\nLent csak az első %1 sor látszik (összesen %2); az elutasított sorok mind menthetők.")
                .arg(listedProblems)
                .arg(listed);
    if (!m_columns.contains(QStringLiteral("NEV")))
        summary += QStringLiteral("\nVálassza ki, melyik oszlop tartalmazza a nevet !");
    summaryLabel->setText(summary);

    const data::TableDef& def = m_table.definition();
    const QStringList shownFields{"NEV", "IRSZ", "TELEP", "CIM"};
    QList<int> shownColumns;
    QStringList headings{QStringLiteral("Sor"), QStringLiteral("Eredmény"), QStringLiteral("Megjegyzés")};
    for (const QString& field : shownFields) {
        for (int i = 0; i < def.fields.size(); ++i)
            if (def.fields[i].name == field)
                shownColumns << i;
        headings << addresses::fieldHeading(field);
    }
    problems->clearContents();
    problems->setColumnCount(int(headings.size()));
    problems->setHorizontalHeaderLabels(headings);
    int row = 0;
    problems->setRowCount(0);
    for (const addresses::CheckedRow& checked : m_check.rows) {
        if (checked.status == addresses::CheckedRow::Status::Accepted && checked.note.isEmpty())
            continue;
        if (row == listedProblems)
            break;
        problems->insertRow(row);
        QString result = QStringLiteral("importálható");
        QColor colour(255, 243, 205); // noted: a light amber
        if (checked.status == addresses::CheckedRow::Status::Faulty) {
            result = QStringLiteral("hibás");
            colour = QColor(248, 215, 218);
        } else if (checked.status == addresses::CheckedRow::Status::Repeated) {
            result = QStringLiteral("ismétlődő");
            colour = QColor(226, 227, 229);
        }
        QStringList cells{QString::number(checked.line), result, checked.note};
        for (int i : shownColumns)
            cells << checked.values.value(i);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(colour);
            problems->setItem(row, c, item);
        }
        ++row;
    }
    problems->resizeColumnsToContents();
    for (int c = 0; c < problems->columnCount(); ++c)
        problems->setColumnWidth(c, std::min(problems->columnWidth(c), 320));
    importButton->setEnabled(m_check.accepted > 0);
    saveRejectedButton->setEnabled(m_check.faulty + m_check.repeated > 0);
}

void ImportWindow::setStoring(bool storing) {
    m_storing = storing;
    for (QWidget* w : std::initializer_list<QWidget*>{encodingBox, separatorBox, headerBox, correctBox,
                                                      preview, importButton, saveRejectedButton, closeButton})
        w->setEnabled(!storing);
    if (!storing) {
        importButton->setEnabled(m_check.accepted > 0);
        saveRejectedButton->setEnabled(m_check.faulty + m_check.repeated > 0);
    }
    progressBar->setVisible(storing);
    cancelButton->setVisible(storing);
}

void ImportWindow::importClick() {
    // Checked again against the table as it is now: another copy may have added records since.
    m_table.refresh();
    runCheck();
    const QList<QStringList> accepted = m_check.acceptedRecords();
    if (accepted.isEmpty()) {
        dialogs().notice(QStringLiteral("Nincs importálható rekord !"), attention);
        return;
    }
    m_cancelled = false;
    bool stored = false;
    {
        setStoring(true);
        // The window is itself again whatever happens, before anything is told or closed.
        struct Done {
            ImportWindow* window;
            ~Done() { window->setStoring(false); }
        } done{this};
        progressBar->setRange(0, int(accepted.size()));
        progressBar->setValue(0);
        stored = m_table.insertRecords(accepted, [this](int written) {
            progressBar->setValue(written);
            QCoreApplication::processEvents(); // lets the clerk press "Megszakítás"
            return !m_cancelled;
        });
    }
    if (!stored) {
        dialogs().notice(QStringLiteral("Az importálás megszakadt, a tábla nem változott !"), attention);
        runCheck();
        return;
    }
    dialogs().notice(QStringLiteral("%1 rekord importálva !").arg(accepted.size()), attention);
    close();
}

void ImportWindow::cancelClick() {
    m_cancelled = true;
}

void ImportWindow::closeEvent(QCloseEvent* event) {
    // Closing while the records are being stored gives the import up first.
    if (m_storing) {
        m_cancelled = true;
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}

void ImportWindow::saveRejected() {
    const QString proposal =
        QFileInfo(windowFilePath()).completeBaseName() + QStringLiteral(" - elutasított.csv");
    const QString path = chooseFile(this, kRejectedDialogName, QStringLiteral("Elutasított sorok mentése"),
                                    QFileDialog::AcceptSave, proposal);
    if (!path.isEmpty() && !writeFile(path, m_check.rejectedCsv()))
        cannotWrite(path);
}

void importAddresses(data::Database& database, AddressBook book, QWidget* parent) {
    const QString path =
        chooseFile(parent, kImportDialogName, QStringLiteral("Importálás"), QFileDialog::AcceptOpen);
    if (path.isEmpty())
        return;
    ImportWindow window(database, book, parent);
    if (window.load(path))
        dialogs().showModal(window);
}

void exportAddresses(data::Database& database, AddressBook book, QWidget* parent) {
    data::Table& table = tableOf(database, book);
    table.refresh();
    const bool partners = book == AddressBook::Partners;
    bool markedOnly = false;
    if (!addresses::records(table, true).isEmpty())
        markedOnly =
            dialogs().ask(partners ? QStringLiteral("Csak az etikettre kijelölt partnereket exportálja ?")
                                   : QStringLiteral("Csak az etikettre kijelölt feladókat exportálja ?"),
                          attention);
    const QString path =
        chooseFile(parent, kExportDialogName, QStringLiteral("Exportálás"), QFileDialog::AcceptSave,
                   partners ? QStringLiteral("Partnerek.csv") : QStringLiteral("Feladók.csv"));
    if (path.isEmpty())
        return;
    const QList<QStringList> rows = addresses::records(table, markedOnly);
    if (!writeFile(path, addresses::exportCsv(table.definition(), rows))) {
        cannotWrite(path);
        return;
    }
    dialogs().notice(QStringLiteral("%1 rekord exportálva !").arg(rows.size()), attention);
}

} // namespace kartella
