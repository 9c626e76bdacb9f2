#pragma once
// A modal dialog whose OK handler may reject the input: the handler shows its
// message and calls RefuseClose(); the close query answers with the may-close
// flag and sets it back, so the dialog stays open after the message.
#include <QDialog>

namespace zt {

class TValidatingDialog : public QDialog {
public:
    using QDialog::QDialog;

    // Whether the dialog may close now; the answer holds for one close only.
    bool FormCloseQuery() {
        const bool answer = mayClose_;
        mayClose_ = true;
        return answer;
    }
    bool MayClose() const { return mayClose_; }
    void done(int result) override {
        if (FormCloseQuery()) QDialog::done(result);
    }

protected:
    void RefuseClose() { mayClose_ = false; }

private:
    bool mayClose_ = true;
};

}  // namespace zt
