// The program's help viewer: HTML topics in the help folder beside the program, one page per
// help context id (ctx<N>.html) and a contents page (contents.html).
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(const QString& helpDirectory, QWidget* parent = nullptr);

    // Shows the contents page (contextId 0) or the topic of a help context id; a topic that is
    // not installed falls back to the contents page.
    void ShowTopic(int contextId);

    // The page file shown for a context id (see ShowTopic); empty if not even the contents page exists.
    static QString TopicFile(const QString& helpDirectory, int contextId);

    QTextBrowser* Browser() const { return browser_; }
    const QString& CurrentFile() const { return currentFile_; }

private:
    QString directory_;
    QString currentFile_;
    QTextBrowser* browser_ = nullptr;
};
