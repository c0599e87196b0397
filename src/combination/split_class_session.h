#pragma once
// One run of the split class import against the package: the rows of a reef's files merged into
// _tmpkm.txt, the class values written into the part files, each part defined and read into its part
// model, indexed on the grade prototype and merged into the output model. The proportion import waits
// after every stage; the LDC import leaves out the waits it does not need.
#include <string>
#include <vector>

class Procedure;
namespace platform {
class DatamineObject;
}

inline constexpr const char* kMergedRows = "_tmpkm.txt";

class SplitClassSession {
 public:
  struct Options {
    bool after_unload_before_read = true;    // wait between "unload-all-data" and inputw
    bool in_merge = true;                    // wait in the indexing and merging
    bool blank_after_part1_leading = false;  // the LDC import's definition has one blank more there
  };
  SplitClassSession(Procedure& p, platform::DatamineObject& dm, std::string ft, std::string prefix,
                    Options options);

  void send(const std::string& command);
  void wait();
  const std::string& ft() const { return ft_; }
  const std::string& prefix() const { return prefix_; }

  // The non-blank lines of the files, in order, into _tmpkm.txt; how many. A missing file raises 53
  // naming it (the context says which reef).
  int merge_files(const std::string& reef, const std::vector<std::string>& files);

  // The class count of the cut-off list (at most 15 classes), with the message window's label set
  // for the reef of `domains` domains.
  int class_count(const std::string& reef, std::size_t domains);

  // Opens the part files of `classes` classes for writing (held until close_parts()).
  void open_parts(int classes);
  // Writes a row's class values (TP1, GP1, ... rounded to 4 decimals here) into the parts: part 1
  // after `leading` (its twelve-column fields), the later parts after X, Y, Z and PROPGR. A value too
  // wide for its field raises, the context naming the reef, block and value.
  void write_parts(const std::string& reef, const std::vector<double>& leading,
                   const std::vector<double>& classes);
  void close_parts();

  // Each part defined field by field (part 1 with `part1_fields`) and read into <reef>km<n>_<ft>.
  void read_parts(const std::string& reef, const std::vector<std::string>& part1_fields, int classes);
  // The part models indexed on the grade prototype, sorted and merged into `output`.
  void merge_parts(const std::string& reef, int classes, const std::string& output);

 private:
  void wait_if(bool wanted);
  void delete_if_present(const std::string& file);

  Procedure& p_;
  platform::DatamineObject& dm_;
  std::string ft_, prefix_;
  Options waits_;
  std::vector<int> parts_;
  std::vector<int> sizes_;
};
