// The print dialogs as the user sees them: every text that Qt's print, printer properties and save
// dialogs ask to be translated is Hungarian, from Qt's catalogue or from the program's additions;
// and every text the dialogs show, whoever gives it (Qt, the print system, the printer's driver),
// differs from what they show untranslated.

#include "app/application.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

using namespace kartella;

namespace {

// Notes every text asked for and translates nothing, so that the lookup goes on to the real ones.
// The file dialog asks from a worker thread too.
class TextRecorder : public QTranslator {
public:
    struct Text {
        QByteArray context, source, disambiguation;
    };
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override {
        const QByteArray key = QByteArray(context) + '\x1' + source + '\x1' + disambiguation;
        const QMutexLocker lock(&m_mutex);
        if (!m_seen.contains(key)) {
            m_seen.insert(key);
            m_texts.append({context, source, disambiguation});
        }
        return {};
    }
    bool isEmpty() const override { return false; }
    QList<Text> texts() const {
        const QMutexLocker lock(&m_mutex);
        return m_texts;
    }

private:
    mutable QMutex m_mutex;
    mutable QList<Text> m_texts;
    mutable QSet<QByteArray> m_seen;
};

// Closes the modal dialog that is open when the event loop next runs.
void closeModalSoon() {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// The print dialog's button that shows and hides its options pane.
QAbstractButton* optionsButton(QDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>())
        if (box->buttonRole(button) == QDialogButtonBox::ResetRole)
            return button;
    return nullptr;
}

// Shows the print dialog with the choices the preview offers in it: a page range and collation.
void openAsThePreviewDoes(QPrintDialog& dialog) {
    dialog.setMinMax(1, 4);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.show();
}

// Every text a widget and its children show or offer: window titles, labels, buttons, group box
// titles, list items, tab titles, placeholders, tooltips, the column titles and items of lists
// and trees, and actions. Hidden ones too (another tab, a pane not opened).
// The file dialog reads its folder in the background; the entries, with their type texts, arrive
// with it.
void waitForFolderContents(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    QTRY_VERIFY(model->rowCount(folder) > 0);
}

void collectTexts(QWidget* root, QSet<QString>& texts) {
    auto add = [&](QString text) {
        if (Qt::mightBeRichText(text))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        text.remove('&');
        text = text.simplified();
        if (!text.isEmpty())
            texts.insert(text);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w->isWindow())
            add(w->windowTitle());
        add(w->toolTip());
        for (QAction* action : w->actions()) {
            add(action->text());
            add(action->toolTip());
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs->tabText(i));
                add(tabs->tabToolTip(i));
            }
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            add(edit->placeholderText());
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int c = 0; c < model->columnCount(); ++c)
                add(model->headerData(c, Qt::Horizontal).toString());
            // The items of option lists and trees; a folder's files are not the dialog's texts.
            if (!qobject_cast<QFileDialog*>(root)) {
                std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                    for (int r = 0; r < model->rowCount(parent); ++r)
                        for (int c = 0; c < model->columnCount(parent); ++c) {
                            const QModelIndex index = model->index(r, c, parent);
                            add(index.data().toString());
                            walk(index);
                        }
                };
                walk({});
            }
        }
    }
}

// Opens the print dialog (as the preview opens it, and with its options pane), the printer
// properties dialog it leads to, the page set-up dialog and the save dialog, each without
// blocking, and collects their texts.
QSet<QString> dialogTexts() {
    QSet<QString> texts;
    QPrinter printer(QPrinter::HighResolution);
    {
        QPrintDialog dialog(&printer);
        openAsThePreviewDoes(dialog);
        QAbstractButton* options = optionsButton(dialog);
        if (options)
            options->click(); // the options pane
        collectTexts(&dialog, texts);
        if (auto* properties = dialog.findChild<QPushButton*>("properties");
            properties && properties->isEnabled()) {
            QTimer::singleShot(0, [&texts] {
                if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    collectTexts(open, texts);
                    open->reject();
                }
            });
            properties->click(); // the printer properties dialog
        }
        dialog.reject();
    }
    {
        QPageSetupDialog dialog(&printer);
        dialog.show();
        collectTexts(&dialog, texts);
        dialog.reject();
    }
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(
            {QStringLiteral("PDF-fájl (*.pdf)"), QStringLiteral("PNG-képek oldalanként (*.png)")});
        dialog.show();
        waitForFolderContents(dialog);
        collectTexts(&dialog, texts);
        dialog.reject();
    }
    return texts;
}

// A text that is the same in any language: no word of letters in it, a word with a Hungarian
// letter, a name of the print system (printers, their makes and places), a file or folder, the
// name of a paper standard or a typographic unit, which Hungarian print dialogs keep ("A4", "C5",
// "Letter / ANSI A", "JIS B5", "Didot (DD)"), or "OK".
bool sameInAnyLanguage(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
    static const QRegularExpression hungarian(QStringLiteral("[áéíóöőúüűÁÉÍÓÖŐÚÜŰ]"));
    static const QRegularExpression paper(
        QStringLiteral("^(?:[A-E]\\d{1,2}E?|DLE?|#?\\d+|ANSI [A-E]|JIS B\\d+|PRC \\d+K|Super [AB]|Legal|"
                       "Quarto|(?:Letter|Ledger|Tabloid)(?: / ANSI [AB])?|"
                       "Didot \\(DD\\)|Pica \\(P\\S*\\)|OK)$"));
    if (!word.match(text).hasMatch() || hungarian.match(text).hasMatch() || text.startsWith('/') ||
        paper.match(text).hasMatch())
        return true;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        for (const QString& name :
             {info.printerName(), info.makeAndModel(), info.location(), info.description()})
            if (!name.isEmpty() && text.contains(name))
                return true;
    return false;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
    QList<QTranslator*> m_translators;

private slots:
    void initTestCase() {
        m_translators = installHungarianTranslations();
        QVERIFY(!m_translators.isEmpty());
        QCOMPARE(m_translators.constLast()->filePath(), QStringLiteral(":/translations/qt_extra_hu.qm"));
        if (m_translators.size() < 2)
            QSKIP("Qt's Hungarian catalogue (qt6-translations-l10n) is not installed");
    }

    void printAndSaveDialogsAreHungarian() {
        TextRecorder recorder;
        QCoreApplication::installTranslator(&recorder);
        {
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dialog(&printer);
            openAsThePreviewDoes(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QAbstractButton* options = optionsButton(dialog);
            QVERIFY(options);
            options->click(); // the options pane
            auto* duplex = dialog.findChild<QGroupBox*>("duplex");
            QVERIFY(duplex);
            QCOMPARE(duplex->title(), QStringLiteral("Kétoldalas nyomtatás"));
            options->click();
            auto* properties = dialog.findChild<QPushButton*>("properties");
            QVERIFY(properties);
            closeModalSoon();
            properties->click(); // the printer properties dialog
            dialog.reject();
        }
        {
            QFileDialog dialog;
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            waitForFolderContents(dialog);
            dialog.reject();
        }
        QCoreApplication::removeTranslator(&recorder);
        const QList<TextRecorder::Text> texts = recorder.texts();
        QVERIFY(texts.size() > 50);
        QStringList missing;
        for (const TextRecorder::Text& text : texts) {
            const char* disambiguation =
                text.disambiguation.isEmpty() ? nullptr : text.disambiguation.constData();
            const bool translated =
                std::any_of(m_translators.begin(), m_translators.end(), [&](QTranslator* t) {
                    return !t->translate(text.context, text.source, disambiguation).isEmpty();
                });
            if (!translated)
                missing << QString::fromUtf8(text.context + ": " + text.source + " (" + text.disambiguation +
                                             ")");
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    void dialogsShowNoEnglishText() {
        // What the dialogs show untranslated, then translated: a text shown both ways is English.
        for (QTranslator* translator : m_translators)
            QCoreApplication::removeTranslator(translator);
        const QSet<QString> english = dialogTexts();
        for (QTranslator* translator : m_translators)
            QCoreApplication::installTranslator(translator);
        const QSet<QString> shown = dialogTexts();
        QVERIFY(shown.size() > 50);
        QStringList untranslated;
        for (const QString& text : shown)
            if (english.contains(text) && !sameInAnyLanguage(text))
                untranslated.append(text);
        untranslated.sort();
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
    }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
