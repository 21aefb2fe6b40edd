#pragma once
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TmxLoader.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One parsed TMX, TSX or TX file, with strict readers for its attributes and properties.
/// Failures go to a record shared by all files of one load, which keeps the first one so the
/// loader can report it in one message. Readers leave the output untouched when the attribute
/// is absent: its value is the default. Does not own the failure record.
class TmxDocument {
  public:
    struct Failure {
        std::string file;
        int line = 0; ///< 0 when the failure is not at one place in the file
        std::string reason;
    };

    TmxDocument(Failure& failure, TmxFileScope scope) : m_failure(failure), m_scope(scope) {}

    /// Longest path a map may name; longer is no real file, and would flood the messages.
    static constexpr size_t MaxReferenceLength = 4096;

    /// Reads and parses the file (path as given to FileUtils::fullPathFor), refusing one outside
    /// the scope.
    [[nodiscard]] bool load(const std::string& path, FileUtils::FileKind kind);

    /// Text for a message, cut short ("...") when long.
    [[nodiscard]] static std::string shorten(std::string_view text);
    /// shorten() in single quotes.
    [[nodiscard]] static std::string quote(std::string_view text);

    [[nodiscard]] const std::string& getPath() const { return m_path; }
    /// The loaded file's identity when it was read.
    [[nodiscard]] const FileUtils::FileIdentity& getIdentity() const { return m_identity; }
    [[nodiscard]] pugi::xml_node getRoot() const { return m_xml.document_element(); }
    /// A path written in this file, made relative to the asset root (or left absolute).
    [[nodiscard]] std::string resolve(const std::string& reference) const;
    /// resolve() for a file the loader will open: records a failure at `at` when the path is too
    /// long or outside the scope.
    [[nodiscard]] bool resolveFile(const pugi::xml_node& at, const std::string& reference, std::string& out);

    /// Records the failure at a node (no line for an empty node) unless one is already recorded;
    /// returns false.
    bool fail(const pugi::xml_node& at, const std::string& reason);

    [[nodiscard]] bool readInt(const pugi::xml_node& node, const char* name, int& out, int minimum,
                               int maximum);
    [[nodiscard]] bool readUnsigned(const pugi::xml_node& node, const char* name, uint32_t& out);
    [[nodiscard]] bool readFloat(const pugi::xml_node& node, const char* name, float& out);
    /// "1"/"0" (also "true"/"false").
    [[nodiscard]] bool readFlag(const pugi::xml_node& node, const char* name, bool& out);
    /// The "points" of a polygon or polyline ("x,y x,y ..."), y flipped to point up.
    [[nodiscard]] bool readPoints(const pugi::xml_node& node, std::vector<Vec2>& out);
    /// The <properties> child of node merged into out, replacing entries of the same name.
    /// Properties of type "class" (nested members) are skipped: a flat map cannot hold them.
    [[nodiscard]] bool readProperties(const pugi::xml_node& node, ValueMap& out);

  private:
    bool failAtLine(int line, const std::string& reason);
    [[nodiscard]] int lineOf(const pugi::xml_node& node) const;
    [[nodiscard]] bool readProperty(const pugi::xml_node& property, ValueMap& out);

    std::string m_path;
    std::string m_text;
    FileUtils::FileIdentity m_identity;
    pugi::xml_document m_xml;
    Failure& m_failure;
    TmxFileScope m_scope;
};

} // namespace eng
