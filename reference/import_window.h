#pragma once
// Bringing partners or senders in from a CSV file and writing them out to one. The import window
// shows the file's first rows with the field each column goes to, checks every row before
// anything is stored, lists the rows it rejects and stores the others in one transaction.

#include "reference/address_csv.h"
#include "reference/address_windows.h"
#include "ui/form_window.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace kartella {

class ImportWindow : public FormWindow {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "ImportWindow";
    static constexpr const char* kRejectedDialogName = "ImportRejectedSaveDialog";

    ImportWindow(data::Database& database, AddressBook book, QWidget* parent = nullptr);

    // Reads the file and shows its rows and their check; false, after telling the user, when the
    // file cannot be read.
    bool load(const QString& path);
    const addresses::ImportCheck& check() const { return m_check; }

    void importClick(); // stores the accepted rows
    void cancelClick(); // while storing: gives the import up, the table stays as it was

    QComboBox* encodingBox;
    QComboBox* separatorBox;
    QCheckBox* headerBox;
    QCheckBox* correctBox;
    QTableWidget* preview; // row 0: the field of each column; then the file's first rows
    QLabel* summaryLabel;
    QTableWidget* problems; // the rejected rows and the noted ones
    QPushButton* importButton;
    QPushButton* saveRejectedButton;
    QPushButton* closeButton;
    QProgressBar* progressBar;
    QPushButton* cancelButton;

    // The combo box choosing the field of a column of the preview.
    QComboBox* columnBox(int column) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void parse(); // after the encoding or the separator changed
    void fillPreview();
    void runCheck(); // after the columns or an option changed
    void columnChosen(int column);
    void saveRejected();
    void setStoring(bool storing);

    data::Database& m_db;
    data::Table& m_table;
    QByteArray m_bytes;
    QList<csv::Record> m_records;
    QStringList m_columns; // the field of each column
    addresses::PostalCodes m_postalCodes;
    addresses::ImportCheck m_check;
    bool m_storing = false;
    bool m_cancelled = false;
    bool m_updating = false; // the window is setting its own controls
};

// "Importálás...": asks for a file (the open dialog is named kImportDialogName) and shows the
// import window for it.
inline constexpr const char* kImportDialogName = "ImportOpenDialog";
void importAddresses(data::Database& database, AddressBook book, QWidget* parent);

// "Exportálás...": when some records are marked for labels, asks whether only those go; then
// asks for the file (the save dialog is named kExportDialogName) and writes it.
inline constexpr const char* kExportDialogName = "ExportSaveDialog";
void exportAddresses(data::Database& database, AddressBook book, QWidget* parent);

} // namespace kartella
