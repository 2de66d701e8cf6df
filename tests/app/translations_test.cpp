// The print dialogs as the user sees them: every text that Qt's print, printer properties and save
// dialogs ask to be translated is Hungarian, from Qt's catalogue or from the program's additions.

#include "app/application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMutex>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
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
            dialog.setMinMax(1, 4);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
            dialog.show();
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
            QTest::qWait(50); // the folder contents and their icons arrive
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
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
