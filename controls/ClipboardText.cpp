#include "ClipboardText.h"

#include "X11Utf8Selection.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// UTF-8 as it is, a leading U+FEFF kept.
QString fromUtf8Bytes(const QByteArray &bytes)
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)
        .decode(bytes);
}

#ifdef Q_OS_WIN
// Windows' own text, in UTF-16 up to its first NUL, unit for unit: Qt keeps its leading U+FEFF
// (Qt 6.8), but the UTF-8 of Qt's text/plain would turn a lone surrogate into a question mark.
// Line ends as Qt gives them.
std::optional<QString> windowsText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<QString> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
            const qsizetype size = qsizetype(GlobalSize(data) / sizeof(wchar_t));
            qsizetype length = 0;
            while (length < size && units[length] != 0)
                ++length;
            text = QString(reinterpret_cast<const QChar *>(units), length);
            GlobalUnlock(data);
            text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
    }
    CloseClipboard();
    return text;
}
#endif

} // namespace

QString clipboardText(QClipboard::Mode mode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData(mode);
    if (!data)
        return QString();
    // The program's own QMimeData, not a platform's reading of another program's: it keeps a
    // text as it was given, as characters (lone surrogates too, which its UTF-8 would turn into
    // question marks) or as bytes.
    const bool own = data->metaObject() == &QMimeData::staticMetaObject;
#ifdef Q_OS_WIN
    if (!own && mode == QClipboard::Clipboard
        && QGuiApplication::platformName() == QLatin1String("windows")) {
        if (std::optional<QString> text = windowsText())
            return *text;
    }
#endif
    // On X11 Qt decodes UTF8_STRING itself and offers it as text/plain: it is read past Qt, and
    // only the formats named for their bytes come through Qt as they were sent.
    if (!own && data->hasFormat(QLatin1String("text/plain"))) {
        if (const std::optional<QByteArray> bytes = x11Utf8Selection(mode))
            return fromUtf8Bytes(*bytes);
    }
    for (const QLatin1String format :
         {QLatin1String("text/plain;charset=utf-8"), QLatin1String("text/plain")}) {
        if (!data->hasFormat(format))
            continue;
        const QByteArray bytes = data->data(format);
        if (own && format == QLatin1String("text/plain") && !bytes.startsWith("\xEF\xBB\xBF"))
            return data->text();
        return fromUtf8Bytes(bytes);
    }
    return clipboard->text(mode);
}
