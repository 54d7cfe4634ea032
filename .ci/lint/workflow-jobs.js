// Prints what each job of a hosted workflow gives .ci/run, a line for each
// job of its matrix: the job's name, a tab, then .ci/run's arguments, with
// the matrix's values in place of ${{ matrix.KEY }}, a tab, and "privileged"
// if its container is, else "plain". A container's options may grant it to
// some of the matrix's values alone, as (matrix.KEY == 'VALUE' || ...) &&
// '--privileged' || ''.
//
//   node .ci/workflow-jobs.js WORKFLOW   (with yaml on NODE_PATH)
"use strict";
const fs = require("fs");
const YAML = require("yaml");

// Whether the job's container, for one combination of the matrix's values,
// runs privileged.
function privileged(job, combination) {
  const options = String((job.container && job.container.options) || "");
  if (!options.includes("--privileged")) {
    return "plain";
  }
  const granted = /^\$\{\{\s*\((.*)\)\s*&&\s*'--privileged'\s*\|\|\s*''\s*\}\}$/.exec(options.trim());
  if (!granted) {
    return "privileged";
  }
  const chosen = granted[1].split("||").some((term) => {
    const test = /^\s*matrix\.([\w-]+)\s*==\s*'([^']*)'\s*$/.exec(term);
    if (!test) {
      console.error(`options: cannot read "${term.trim()}"`);
      process.exit(1);
    }
    return combination[test[1]] === test[2];
  });
  return chosen ? "privileged" : "plain";
}

const file = process.argv[2];
const workflow = YAML.parse(fs.readFileSync(file, "utf8"));
for (const [id, job] of Object.entries(workflow.jobs || {})) {
  // Every combination of the matrix's values; include and exclude would
  // change them, so a job that has either is refused.
  let combinations = [{}];
  const matrix = (job.strategy && job.strategy.matrix) || {};
  for (const [key, values] of Object.entries(matrix)) {
    if (!Array.isArray(values)) {
      console.error(`${file}: job ${id}: matrix.${key} is not a list of values`);
      process.exit(1);
    }
    combinations = combinations.flatMap((c) => values.map((v) => ({ ...c, [key]: v })));
  }
  for (const step of job.steps || []) {
    const run = /\.ci\/run\b([^\n;&|]*)/.exec(String(step.run || ""));
    if (!run) {
      continue;
    }
    for (const combination of combinations) {
      const values = Object.values(combination);
      const name = values.length ? `${id} (${values.join(", ")})` : id;
      const args = run[1].replace(/\$\{\{\s*matrix\.([\w-]+)\s*\}\}/g,
        (_, key) => combination[key]);
      console.log(`${name}\t${args.trim()}\t${privileged(job, combination)}`);
    }
  }
}
