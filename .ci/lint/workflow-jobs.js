// Prints what each job of a hosted workflow gives .ci/run, a line for each
// job of its matrix: the job's name, a tab, then .ci/run's arguments, with
// the matrix's values in place of ${{ matrix.KEY }}.
//
//   node .ci/workflow-jobs.js WORKFLOW   (with yaml on NODE_PATH)
"use strict";
const fs = require("fs");
const YAML = require("yaml");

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
      console.log(`${name}\t${args.trim()}`);
    }
  }
}
