#pragma once
#include <string>

/// A fresh directory under the system's temporary directory; removed, with everything in it,
/// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& getPath() const { return m_path; }
    /// The path of `name` inside the directory.
    [[nodiscard]] std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
