// The cost of a keypad key in the window as the display grows: 100 keys, each followed by
// the repaint, on a display already holding 10 to 100,000 characters. "Rewrite" is the way a
// key was shown before, the whole text written back each time, kept for comparison.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>

#include "main/form1.h"
#include "window_bench_main.h"

namespace {

constexpr int kKeys = 100;

// Keeps the settings file in a temporary folder for the form's lifetime; `settings` is declared
// before `form`, so it is built first and destroyed after it.
struct Window {
    QTemporaryDir settings;
    std::unique_ptr<tesuro::TForm1> form;
    QAbstractButton* key = nullptr;
    QPlainTextEdit* display = nullptr;

    explicit Window(int length) {
        form = std::make_unique<tesuro::TForm1>(
            settings.filePath(QStringLiteral("Tesuro.Ini")).toStdString());
        form->show();
        key = form->findChild<QAbstractButton*>(QStringLiteral("Button3"));
        display = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        // Fills the display by putting `length` sevens on the clipboard and sending Ctrl+V to the
        // form, then lets the repaint run before any timing. With `length` 10000, each benchmark
        // starts from 10000 characters.
        QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('7')));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(form.get(), &paste);
        QCoreApplication::processEvents();
    }
    // Presses Backspace `count` times, then runs one round of pending events; it is used untimed
    // to bring the display back to its starting length.
    void Backspaces(int count) {
        for (int i = 0; i < count; ++i) {
            QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(form.get(), &backspace);
        }
        QCoreApplication::processEvents();
    }
};

void Append(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            // Each click is followed by event processing, so the repaint is counted with the key.
            window.key->click();
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        window.Backspaces(kKeys);
        state.ResumeTiming();
    }
    // 100 keys per iteration, so the reported rate is per key.
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void Rewrite(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    // Keeps its own copy of the text; `chop` resets only this copy, because the next
    // `setPlainText` replaces the display whole.
    QString text = window.display->toPlainText();
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            text += QLatin1Char('3');
            window.display->setPlainText(text);
            QTextCursor caret = window.display->textCursor();
            // Puts the caret back at the end, since `setPlainText` resets it.
            caret.movePosition(QTextCursor::End);
            window.display->setTextCursor(caret);
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        text.chop(kKeys);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

BENCHMARK(Append)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Rewrite)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tesuro::bench::RunWindowBenchmarks(argc, argv);
}
